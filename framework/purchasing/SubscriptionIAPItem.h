#pragma once

#include "framework/purchasing/IAPSubscriptionItem.h"

namespace framework {

// A subscription item that buys its product, as PurchaseIAPItem does.
class SubscriptionIAPItem : public IAPSubscriptionItem {
public:
    void Execute() override;
};

}  // namespace framework

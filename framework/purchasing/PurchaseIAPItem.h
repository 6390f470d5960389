#pragma once

#include "framework/purchasing/IAPItem.h"

namespace framework {

// An item that buys its product.
class PurchaseIAPItem : public IAPItem {
public:
    // Asks the current service to buy this item's product.
    void Execute() override;
};

}  // namespace framework

#pragma once

#include "framework/purchasing/IAPItem.h"
#include "framework/purchasing/IIAPSubscriptionItem.h"

namespace framework {

// An item selling a subscription; Info is set when its purchase completes.
class IAPSubscriptionItem : public IAPItem, public IIAPSubscriptionItem {
public:
    const std::optional<SubscriptionInfo>& Info() const override { return _info; }
    void SetInfo(std::optional<SubscriptionInfo> info) override { _info = std::move(info); }

private:
    std::optional<SubscriptionInfo> _info;
};

}  // namespace framework

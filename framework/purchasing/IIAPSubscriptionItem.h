#pragma once

#include <optional>

#include "framework/purchasing/SubscriptionInfo.h"

namespace framework {

// An item selling a subscription: the listener sets Info before telling it of a completed purchase.
class IIAPSubscriptionItem {
public:
    virtual ~IIAPSubscriptionItem() = default;
    virtual const std::optional<SubscriptionInfo>& Info() const = 0;
    virtual void SetInfo(std::optional<SubscriptionInfo> info) = 0;
};

}  // namespace framework

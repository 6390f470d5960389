#pragma once

#include "engine/sdk/purchasing/Product.h"
#include "engine/sdk/purchasing/PurchaseReasons.h"

namespace framework {

// Whatever starts a purchase and hears its outcome (a buy button, an offer row).
class IIAPItem {
public:
    virtual ~IIAPItem() = default;
    // The store's product; nullptr until bound.
    virtual engine::sdk::Product* Product() const = 0;
    virtual void OnPurchaseFailed(engine::sdk::PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseCompleted(engine::sdk::Product& product) = 0;
};

}  // namespace framework

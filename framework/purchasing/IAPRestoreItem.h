#pragma once

#include "framework/core/BaseComponent.h"
#include "framework/purchasing/IIAPRestoreItem.h"

namespace framework {

// The component behind a restore button. Restored purchases are granted through the listener,
// not here, so the purchase callbacks do nothing.
class IAPRestoreItem : public BaseComponent, public IIAPRestoreItem {
public:
    // Never set: a restore is for no one product.
    engine::sdk::Product* Product() const override { return nullptr; }
    void OnPurchaseFailed(engine::sdk::PurchaseFailureReason) override {}
    void OnPurchaseCompleted(engine::sdk::Product&) override {}
    void OnRestoreCompleted(bool) override {}
};

}  // namespace framework

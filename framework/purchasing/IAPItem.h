#pragma once

#include <string>

#include "engine/core/Event.h"
#include "framework/purchasing/IIAPItem.h"
#include "framework/purchasing/IIAPStoreService.h"
#include "framework/purchasing/InterfaceRef.h"
#include "framework/ui/BaseUIComponent.h"

namespace framework {

// The widget behind a buy button: binds its store product once the service is initialised and
// reports the outcome of its purchases.
class IAPItem : public BaseUIComponent, public IIAPItem {
public:
    engine::Event<IAPItem&> Completed;
    engine::Event<engine::sdk::PurchaseFailureReason> Failed;

    const std::string& ProductId() const { return _productID; }
    void SetProductId(std::string productId);
    // Where the item is shown, for the purchase's analytics.
    const std::string& Placement() const { return _placement; }
    void SetPlacement(std::string placement) { _placement = std::move(placement); }

    engine::sdk::Product* Product() const override { return _product; }
    // The product's localized texts; "" while there is no product.
    std::string Title() const;
    std::string Description() const;
    std::string Price() const;
    std::string IntroductoryPrice() const;

    // Binds the product at once when the current service is initialised, otherwise when it
    // raises Initialized, exactly once however often this is called meanwhile.
    void Initialize();

    void OnPurchaseFailed(engine::sdk::PurchaseFailureReason reason) override;
    void OnPurchaseCompleted(engine::sdk::Product& product) override;
    virtual void Execute() = 0;

    // Stops waiting for Initialized first.
    void Destruct(bool isQuit) override;

protected:
    virtual void OnInitialized();
    virtual void OnProductIdChanged(const std::string& productId);
    void OnDestroy() override;

private:
    void SetProduct();
    void StopWaiting();

    std::string _productID;
    std::string _placement;
    engine::sdk::Product* _product = nullptr;
    InterfaceRef<IIAPStoreService> _waitingOn;
    engine::EventToken _initializedToken = 0;
};

}  // namespace framework

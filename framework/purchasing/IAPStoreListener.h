#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/purchasing/IExtensionProvider.h"
#include "engine/sdk/purchasing/IStoreController.h"
#include "engine/sdk/purchasing/IStoreListener.h"
#include "framework/core/BaseComponent.h"
#include "framework/purchasing/IIAPStoreService.h"
#include "framework/purchasing/IReceiptVerifier.h"
#include "framework/purchasing/InterfaceRef.h"
#include "framework/purchasing/PurchaseDelivery.h"
#include "framework/purchasing/SubscriptionInfo.h"

namespace engine::sdk {
class SimulatedStore;
}

namespace framework {

// The purchase service over the platform's store (the engine's simulated store): registers the
// catalogue, runs one purchase at a time for an item, and restores through the Apple or Google
// Play extension chosen by the running platform.
//
// Every delivered purchase goes through, in order: the receipt check (a bad or missing signature
// grants nothing and is never answered complete), the granted-transaction record (an id already
// there is answered complete without a second grant), the grant hook (nothing granted: the
// delivery stays pending and comes again at the next initialisation), the record, and only then
// the store hears "complete". The outcome reaches the current item only while its purchase is in
// progress and the product ids match; every other delivery goes to the handler of its product id.
// A purchase the store does not answer within PurchaseTimeout fails with the unknown reason, and
// an answer after that is a late delivery.
//
// This class grants nothing: the store's own listener derives from it and overrides GrantPurchase.
class IAPStoreListener : public BaseComponent, public IIAPStoreService, public engine::sdk::IStoreListener {
public:
    static constexpr double DefaultPurchaseTimeout = 60.0;
    // A delivery no item waits for.
    using DeliveryHandler = std::function<void(const PurchaseDelivery&)>;

    engine::Event<>& Initialized() override { return _initializedEvent; }
    engine::Event<engine::sdk::Product&>& PurchaseInitiated() override { return _purchaseInitiated; }
    engine::Event<engine::sdk::InitializationFailureReason>& InitializeFailed() override {
        return _initializeFailed;
    }
    engine::Event<engine::sdk::Product&>& PurchaseCompleted() override { return _purchaseCompleted; }
    engine::Event<engine::sdk::Product&, engine::sdk::PurchaseFailureReason>& PurchaseFailed() override {
        return _purchaseFailed;
    }
    engine::Event<bool>& Restored() override { return _restored; }

    // True once the store has handed over its controller.
    bool IsInitialized() const override { return _storeController != nullptr; }
    std::vector<IAPProduct> Products() const override { return _products; }

    // Refused while a purchase is in progress, before initialisation and for an item without a product.
    void InitiatePurchase(IIAPItem& item) override;
    // Google Play's introductory price text; "" on other stores and for unknown products.
    std::string GetIntroductoryPrice(const std::string& productId) override;
    // nullptr (with an error) before initialisation or for an empty id; nullptr for an id the store lacks.
    engine::sdk::Product* GetProduct(const std::string& productId) override;
    void Restore(IIAPRestoreItem& item) override;
    // Registers the catalogue with the engine's simulated store and starts its initialisation.
    void Initialize(std::optional<std::vector<IAPProduct>> products) override;
    // Nothing to do: the store's transactions end with the answer to each delivery.
    void RemoveTransaction(engine::sdk::Product&) override {}

    // The store's callbacks.
    void OnInitialized(engine::sdk::IStoreController& controller,
                       engine::sdk::IExtensionProvider& extensions) override;
    void OnInitializeFailed(engine::sdk::InitializationFailureReason reason,
                            const std::string& message) override;
    engine::sdk::ProcessingResult ProcessPurchase(engine::sdk::Product& product) override;
    void OnPurchaseFailed(engine::sdk::Product& product, engine::sdk::PurchaseFailureReason reason,
                          const std::string& message) override;

    bool IsPurchaseInProgress() const { return _isPurchaseInProgress; }
    // The item the purchase in progress reports to; nullptr when none or once it is destroyed.
    IIAPItem* CurrentItem() const;

    double PurchaseTimeout() const { return _purchaseTimeout; }
    // Seconds of unscaled time; a value that is not above 0 is refused with a warning.
    void SetPurchaseTimeout(double seconds);

    // Replaces the check of delivered receipts; by default the simulated store's, made at Initialize.
    void SetReceiptVerifier(std::unique_ptr<IReceiptVerifier> verifier);
    // The handler for deliveries of one product that no item waits for; an empty one removes it.
    void SetDeliveryHandler(const std::string& productId, DeliveryHandler handler);

    // None unless the product has a receipt and is a subscription.
    std::optional<SubscriptionInfo> GetSubscriptionInfo(const engine::sdk::Product& product) const;

protected:
    // Counts the purchase time-out.
    void Update() override;
    // The store is told to forget this listener, so no answer reaches a destroyed one.
    void OnDestroy() override;

    // Asks the store to buy the item's product.
    virtual void OnStoreControllerInitiatePurchased(IIAPItem& item);
    // Grants and saves what the delivery bought; true only when that is done. Called once per
    // transaction id that is not yet recorded. An override that saves in one commit should write
    // GrantedTransactions::TextWith(id) under GrantedTransactions::Key in it; otherwise the id is
    // recorded right after, before the store's answer. This class grants nothing.
    virtual bool GrantPurchase(const PurchaseDelivery& delivery);
    // After every granted delivery: tells its item, or the handler of its product id, then raises
    // PurchaseCompleted (and sets a subscription item's Info first).
    virtual void OnPurchaseCompleted(const PurchaseDelivery& delivery);
    // The purchase in progress failed (CurrentItem is still set): tells the item, then raises PurchaseFailed.
    virtual void OnPurchaseFailed(engine::sdk::Product& product, engine::sdk::PurchaseFailureReason reason);
    // A restore is about to start.
    virtual void OnRestore(IIAPRestoreItem& item);
    // A restore ended, before its item hears of it: raises Restored.
    virtual void OnRestoreCompleted(bool success);

private:
    engine::sdk::SimulatedStore& Store();
    // Takes the delivery as the purchase in progress's when the product ids match.
    PurchaseDelivery Claim(engine::sdk::Product& product);
    // Runs the failure hook for the purchase in progress, then lets its item go.
    void FailPurchase(engine::sdk::Product& product, engine::sdk::PurchaseFailureReason reason);
    void FinishRestore(bool success, const InterfaceRef<IIAPRestoreItem>& item);
    void CheckTimeout();

    engine::Event<> _initializedEvent;
    engine::Event<engine::sdk::Product&> _purchaseInitiated;
    engine::Event<engine::sdk::InitializationFailureReason> _initializeFailed;
    engine::Event<engine::sdk::Product&> _purchaseCompleted;
    engine::Event<engine::sdk::Product&, engine::sdk::PurchaseFailureReason> _purchaseFailed;
    engine::Event<bool> _restored;

    engine::sdk::SimulatedStore* _store = nullptr;
    engine::sdk::IStoreController* _storeController = nullptr;
    engine::sdk::IAppleExtensions* _appleExtensions = nullptr;
    engine::sdk::IGooglePlayExtensions* _googlePlayStoreExtensions = nullptr;
    std::unique_ptr<IReceiptVerifier> _verifier;
    std::vector<IAPProduct> _products;

    bool _isPurchaseInProgress = false;
    InterfaceRef<IIAPItem> _currentItem;
    engine::sdk::Product* _purchaseProduct = nullptr;  // the store's; it lives as long as the store
    std::uint64_t _purchaseSerial = 0;                 // moves with every accepted purchase
    double _purchaseStartedAt = 0;                     // unscaled time
    double _purchaseTimeout = DefaultPurchaseTimeout;
    bool _purchasedSinceInitialized = false;  // tells late deliveries from re-delivered ones
    int _restoresRunning = 0;
    std::map<std::string, DeliveryHandler, std::less<>> _deliveryHandlers;
};

}  // namespace framework

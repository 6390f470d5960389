#pragma once

#include "engine/core/Ref.h"
#include "framework/purchasing/IIAPStoreService.h"

namespace framework {

// The service before start-up installs the store's listener: always initialised, sells nothing,
// and every request does nothing.
class DummyIAPStoreService final : public engine::Object, public IIAPStoreService {
public:
    // Raises Initialized, which nobody can have subscribed to yet.
    DummyIAPStoreService();

    engine::Event<>& Initialized() override { return _initialized; }
    engine::Event<engine::sdk::Product&>& PurchaseInitiated() override { return _purchaseInitiated; }
    engine::Event<engine::sdk::InitializationFailureReason>& InitializeFailed() override {
        return _initializeFailed;
    }
    engine::Event<engine::sdk::Product&>& PurchaseCompleted() override { return _purchaseCompleted; }
    engine::Event<engine::sdk::Product&, engine::sdk::PurchaseFailureReason>& PurchaseFailed() override {
        return _purchaseFailed;
    }
    engine::Event<bool>& Restored() override { return _restored; }

    bool IsInitialized() const override { return true; }
    // A new empty list on every read.
    std::vector<IAPProduct> Products() const override { return {}; }

    void InitiatePurchase(IIAPItem&) override {}
    std::string GetIntroductoryPrice(const std::string&) override { return ""; }
    engine::sdk::Product* GetProduct(const std::string&) override { return nullptr; }
    void Restore(IIAPRestoreItem&) override {}
    // Raises Initialized.
    void Initialize(std::optional<std::vector<IAPProduct>> products) override;
    void RemoveTransaction(engine::sdk::Product&) override {}

private:
    engine::Event<> _initialized;
    engine::Event<engine::sdk::Product&> _purchaseInitiated;
    engine::Event<engine::sdk::InitializationFailureReason> _initializeFailed;
    engine::Event<engine::sdk::Product&> _purchaseCompleted;
    engine::Event<engine::sdk::Product&, engine::sdk::PurchaseFailureReason> _purchaseFailed;
    engine::Event<bool> _restored;
};

}  // namespace framework

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/sdk/purchasing/Product.h"
#include "engine/sdk/purchasing/PurchaseReasons.h"
#include "framework/purchasing/IAPProduct.h"
#include "framework/purchasing/IIAPItem.h"
#include "framework/purchasing/IIAPRestoreItem.h"

namespace framework {

// The purchase service between the game and the platform's store: one purchase at a time, its
// outcome to the item that started it, then to PurchaseCompleted or PurchaseFailed.
class IIAPStoreService {
public:
    virtual ~IIAPStoreService() = default;

    virtual engine::Event<>& Initialized() = 0;
    virtual engine::Event<engine::sdk::Product&>& PurchaseInitiated() = 0;
    virtual engine::Event<engine::sdk::InitializationFailureReason>& InitializeFailed() = 0;
    virtual engine::Event<engine::sdk::Product&>& PurchaseCompleted() = 0;
    virtual engine::Event<engine::sdk::Product&, engine::sdk::PurchaseFailureReason>& PurchaseFailed() = 0;
    virtual engine::Event<bool>& Restored() = 0;

    virtual bool IsInitialized() const = 0;
    virtual std::vector<IAPProduct> Products() const = 0;

    virtual void InitiatePurchase(IIAPItem& item) = 0;
    // "" when the product has none.
    virtual std::string GetIntroductoryPrice(const std::string& productId) = 0;
    // nullptr for an unknown id.
    virtual engine::sdk::Product* GetProduct(const std::string& productId) = 0;
    virtual void Restore(IIAPRestoreItem& item) = 0;
    // Without a list the catalogue of the last call is registered again.
    virtual void Initialize(std::optional<std::vector<IAPProduct>> products) = 0;
    virtual void RemoveTransaction(engine::sdk::Product& product) = 0;
};

}  // namespace framework

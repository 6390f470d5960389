#pragma once

#include <string>

#include "engine/sdk/purchasing/Product.h"
#include "engine/sdk/purchasing/PurchaseReasons.h"

namespace engine::sdk {

class IStoreController;
class IExtensionProvider;

// The game's side of the store. Every call comes on the main loop, on a later frame than the
// request that caused it.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    // A purchase (new, restored or unfinished from before) with its receipt and transaction id set.
    virtual ProcessingResult ProcessPurchase(Product& product) = 0;
    virtual void OnPurchaseFailed(Product& product, PurchaseFailureReason reason,
                                  const std::string& message) = 0;
};

}  // namespace engine::sdk

#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/sdk/purchasing/Product.h"

namespace engine::sdk {

using RestoreCallback = std::function<void(bool success, const std::string& message)>;

// The App Store's own calls.
class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    // Restored non-consumables and subscriptions come through ProcessPurchase first.
    virtual void RestoreTransactions(RestoreCallback done) = 0;
    // Called when a purchase waits for someone's approval ("ask to buy"); its result comes later.
    virtual void RegisterPurchaseDeferredListener(std::function<void(Product&)> listener) = 0;
    // Product id -> JSON text of its introductory offer, for products that have one.
    virtual std::map<std::string, std::string> GetIntroductoryPriceDictionary() = 0;
};

// Google Play's own calls.
class IGooglePlayExtensions {
public:
    virtual ~IGooglePlayExtensions() = default;
    virtual void RestoreTransactions(RestoreCallback done) = 0;
};

class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    virtual IAppleExtensions& Apple() = 0;
    virtual IGooglePlayExtensions& GooglePlay() = 0;
};

}  // namespace engine::sdk

#pragma once

#include <string>

#include "framework/core/BaseComponent.h"
#include "game/services/analytics/AnalyticsProps.h"

namespace engine::sdk {
struct Product;
}

namespace game {

struct AdvertisementInfo;
struct PayloadAndroid;

// The first analytics service: custom events with text parameters over the player's default
// properties, purchases with the store's validation, and ad impressions.
class ByteBrewManager : public framework::BaseComponent {
public:
    // The default properties (all texts) merged with the caller's parameters.
    static AnalyticsParameters GetDefaultProps(const AnalyticsParameters& parameters);

    static void CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    static void OnGameStarted();
    static void OnPurchaseCompleted(const engine::sdk::Product& product,
                                    const AnalyticsParameters& parameters, const PayloadAndroid& payload);
    static void OnAdRevenued(const AdvertisementInfo& data);

protected:
    // Starts the service and its push notifications.
    void OnStarted() override;

private:
    static void Send(const std::string& eventName, const AnalyticsParameters& props);
};

}  // namespace game

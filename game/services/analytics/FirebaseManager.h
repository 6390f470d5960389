#pragma once

#include <string>
#include <vector>

#include "engine/sdk/cloud/CloudAnalytics.h"
#include "game/services/analytics/AnalyticsProps.h"

namespace engine::sdk {
struct Product;
}

namespace game {

struct AdvertisementInfo;
struct PayloadAndroid;

// The cloud backend's analytics: the default properties with integer counts, and typed
// parameters (integers and texts; other kinds are dropped).
class FirebaseManager {
public:
    static AnalyticsParameters GetDefaultProps(const AnalyticsParameters& parameters);
    // Integers become integer parameters and texts text ones; floats, bools and the rest are
    // dropped. A null dictionary gives none.
    static std::vector<engine::sdk::AnalyticsParameter> ToParameters(const AnalyticsParameters& parameters);

    static void CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    // Sets the user id and the experiment properties, then sends "game_started".
    static void OnGameStarted();
    static void OnPurchaseCompleted(const engine::sdk::Product& product,
                                    const AnalyticsParameters& parameters, const PayloadAndroid& payload);
    // Only once the cloud backend has started; no default properties.
    static void OnAdRevenued(const AdvertisementInfo& data);

private:
    static void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    static void Send(const std::string& eventName, const std::vector<engine::sdk::AnalyticsParameter>& list);
};

}  // namespace game

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine::sdk {

enum class AdFormat { Interstitial, Rewarded, Banner };
// "INTER", "REWARDED", "BANNER", as impressions name them.
std::string_view NameOf(AdFormat format);

// One impression, as the mediation reports it with every event.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    std::string revenuePrecision;  // "estimated" here
    std::string dspName;
    double revenue = 0;  // US dollars for this impression
    std::int64_t latencyMillis = 0;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The events of one ad format; the first argument is the ad unit id.
struct AdEvents {
    Event<const std::string&, const AdInfo&> Loaded;
    Event<const std::string&, const AdError&> LoadFailed;
    Event<const std::string&, const AdInfo&> Displayed;
    Event<const std::string&, const AdInfo&> Clicked;
    Event<const std::string&, const AdInfo&> Hidden;
    Event<const std::string&, const AdError&, const AdInfo&> DisplayFailed;
    Event<const std::string&, const AdInfo&> RevenuePaid;
    Event<const std::string&, const AdReward&, const AdInfo&> RewardReceived;
};

struct AdSdkConfiguration {
    bool initialized = false;
    std::string countryCode;
};

// Error codes as the mediation gives them.
inline constexpr int AdErrorNoFill = 204;
inline constexpr int AdErrorNoNetwork = -1009;
inline constexpr int AdErrorNotInitialized = -5601;
inline constexpr int AdErrorNotReady = -24;
inline constexpr int AdErrorAlreadyShowing = -23;
inline constexpr int AdErrorDisplayFailed = -4205;

}  // namespace engine::sdk

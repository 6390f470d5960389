#pragma once

#include <cstdint>
#include <string>

namespace engine::sdk {
struct AdInfo;
}

namespace game {

// One ad impression, as the ad manager hands it to analytics.
struct AdvertisementInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;
    std::string revenuePrecision;
    std::int64_t latencyMillis = 0;
    std::string dspName;

    // Every same-named field of the mediation's impression record.
    static AdvertisementInfo From(const engine::sdk::AdInfo& info);
    // "[AdInfo adUnitIdentifier: ..., dspName: ...]".
    std::string ToString() const;
};

}  // namespace game

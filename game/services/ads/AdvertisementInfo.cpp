/*
 * Copies the mediation SDK's impression record into the game's own struct and renders that struct
 * as one line of text. A field added to the struct needs a line in both functions, since neither
 * finds it by itself.
 */
#include "game/services/ads/AdvertisementInfo.h"

#include "engine/sdk/ads/AdTypes.h"
#include "engine/util/Format.h"

namespace game {

AdvertisementInfo AdvertisementInfo::From(const engine::sdk::AdInfo& info) {
    AdvertisementInfo out;
    out.adUnitIdentifier = info.adUnitIdentifier;
    out.adFormat = info.adFormat;
    out.networkName = info.networkName;
    out.networkPlacement = info.networkPlacement;
    out.placement = info.placement;
    out.creativeIdentifier = info.creativeIdentifier;
    out.revenue = info.revenue;
    out.revenuePrecision = info.revenuePrecision;
    out.latencyMillis = info.latencyMillis;
    out.dspName = info.dspName;
    return out;
}

// Revenue goes through the engine's formatter instead of std::to_string, which writes six decimals
// and would turn 0.0000004 into 0.000000.
std::string AdvertisementInfo::ToString() const {
    return "[AdInfo adUnitIdentifier: " + adUnitIdentifier + ", adFormat: " + adFormat +
           ", networkName: " + networkName + ", networkPlacement: " + networkPlacement +
           ", creativeIdentifier: " + creativeIdentifier + ", placement: " + placement +
           ", revenue: " + engine::FormatArg(revenue).ToString() + ", revenuePrecision: " + revenuePrecision +
           ", latency: " + std::to_string(latencyMillis) + ", dspName: " + dspName + "]";
}

}  // namespace game

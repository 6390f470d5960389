/*
 * Counts and records paid ad impressions by listening to the revenue events of all three ad
 * formats. Initialize installs the listeners once, and from then on each RevenuePaid raised by the
 * mediation arrives here without the game's help. Show-ad reports come from the game and leave the
 * impression count alone.
 */
#include "engine/sdk/analytics/ImpressionAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/loop/Engine.h"
#include "engine/sdk/ads/AdMediation.h"
#include "engine/sdk/common/SdkRecorder.h"

namespace engine::sdk {
namespace {
constexpr std::string_view Service = "impression_analytics";
}

void ImpressionAnalytics::Initialize(const std::string& appKey) {
    _engine.GetSystem<SdkRecorder>().Record(Service, "Initialize", {{"appKey", appKey}});
    // Repeated calls are recorded but must not subscribe again, or each impression would be
    // counted twice.
    if (_initialized) return;
    _initialized = true;
    // Both are engine systems, destroyed together, so the hooks need no unsubscribing.
    auto& ads = _engine.GetSystem<AdMediation>();
    // Pointers are used so that the subscriptions land on the mediation's own event groups and not
    // on copies.
    for (AdEvents* events : {&ads.Interstitial, &ads.Rewarded, &ads.Banner}) {
        events->RevenuePaid.Subscribe([this](const std::string& unit, const AdInfo& info) {
            ++_impressions;
            _engine.GetSystem<SdkRecorder>().Record(Service, "AdImpression",
                                                    {{"unit", unit},
                                                     {"format", info.adFormat},
                                                     {"network", info.networkName},
                                                     {"placement", info.placement},
                                                     {"revenue", info.revenue},
                                                     {"precision", info.revenuePrecision}});
        });
    }
}

void ImpressionAnalytics::ReportShowAd(const std::string& adType, const std::string& network,
                                       const std::string& placement) {
    _engine.GetSystem<SdkRecorder>().Record(
        Service, "ShowAd", {{"adType", adType}, {"network", network}, {"placement", placement}});
}

}  // namespace engine::sdk

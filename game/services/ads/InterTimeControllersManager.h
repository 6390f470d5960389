#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/services/ads/BaseInterstitialTimeController.h"
#include "game/services/ads/InterstitialSource.h"

namespace game {

// The pacing rules by source. A scene registers its rule when it starts and removes it when it
// ends; the first registration of a source wins until it is removed.
class InterTimeControllersManager {
public:
    using Rule = std::shared_ptr<BaseInterstitialTimeController>;

    // Ignored when the source already has a rule.
    void AddInterTimeController(InterstitialSource source, Rule rule);
    void RemoveInterTimeController(InterstitialSource source);
    // The source's rule, or null.
    Rule TryGetController(InterstitialSource source) const;

    void UpdateLastShowTimeOnGivenSource(InterstitialSource source);
    // Stamps every registered rule (a rewarded ad was shown).
    void UpdateAll();
    // Stamps the listed sources that have a rule.
    void UpdateLastShowTime(const std::vector<InterstitialSource>& sources);
    void UpdateCustom(const std::vector<InterstitialSource>& sources);
    // The rule's interstitial is being shown: it counts it, then its scope stamps.
    void OnInterstitialShowed(BaseInterstitialTimeController& rule);

private:
    std::map<InterstitialSource, Rule> _interstitialTimeControllers;
};

}  // namespace game

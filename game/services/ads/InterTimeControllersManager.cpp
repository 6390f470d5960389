/*
 * Keeps one shared rule per source and spreads the stamps once an interstitial is shown. The rule
 * first records the showing itself, then its scope picks which rules restart their wait. Lookups
 * hand out shared pointers, so a rule a caller holds outlives its removal from the map.
 */
#include "game/services/ads/InterTimeControllersManager.h"

namespace game {

void InterTimeControllersManager::AddInterTimeController(InterstitialSource source, Rule rule) {
    // A null rule is dropped, so the map holds none; try_emplace leaves an existing rule and its
    // stamp untouched.
    if (rule) _interstitialTimeControllers.try_emplace(source, std::move(rule));
}

void InterTimeControllersManager::RemoveInterTimeController(InterstitialSource source) {
    _interstitialTimeControllers.erase(source);
}

InterTimeControllersManager::Rule InterTimeControllersManager::TryGetController(
    InterstitialSource source) const {
    const auto it = _interstitialTimeControllers.find(source);
    return it == _interstitialTimeControllers.end() ? nullptr : it->second;
}

void InterTimeControllersManager::UpdateLastShowTimeOnGivenSource(InterstitialSource source) {
    if (Rule rule = TryGetController(source)) rule->UpdateLastShowed();
}

void InterTimeControllersManager::UpdateAll() {
    // Copied first, so a stamp that changes the map can't upset the loop and each rule stays alive
    // through it.
    std::vector<Rule> rules;
    for (const auto& [source, rule] : _interstitialTimeControllers) rules.push_back(rule);
    for (const Rule& rule : rules) rule->UpdateLastShowed();
}

void InterTimeControllersManager::UpdateLastShowTime(const std::vector<InterstitialSource>& sources) {
    for (InterstitialSource source : sources) UpdateLastShowTimeOnGivenSource(source);
}

void InterTimeControllersManager::UpdateCustom(const std::vector<InterstitialSource>& sources) {
    if (!sources.empty()) UpdateLastShowTime(sources);
}

void InterTimeControllersManager::OnInterstitialShowed(BaseInterstitialTimeController& rule) {
    rule.InterstitialShowed();
    switch (rule.Scope()) {
        case InterTimeControllerScope::Self:
            rule.UpdateLastShowed();
            break;
        case InterTimeControllerScope::Custom:
            // Goes through the map: an in-game showing stamps the registered Default and InGame
            // rules.
            UpdateCustom(rule.UpdateableSources());
            break;
        case InterTimeControllerScope::All:
            UpdateAll();
            break;
    }
}

}  // namespace game

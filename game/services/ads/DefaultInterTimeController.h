/*
 * Supplies the level-end pacing with its tuning key and a scope that restarts this rule alone,
 * leaving the time check and the stamping to the base class.
 */
#pragma once

#include <string>
#include <vector>

#include "game/services/ads/BaseInterstitialTimeController.h"

namespace game {

// Level-end interstitials: "interstitial_freq" seconds apart.
class DefaultInterTimeController final : public BaseInterstitialTimeController {
public:
    InterTimeControllerScope Scope() const override { return InterTimeControllerScope::Self; }

protected:
    std::string FrequencyKey() const override { return "interstitial_freq"; }
};

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include "game/services/ads/BaseInterstitialTimeController.h"

namespace game {

// Menu interstitials: none until the rule was first stamped (focus lost in the menu, or a
// rewarded ad), then "interstitial_freq_menu" seconds apart.
class MenuInterTimeController final : public BaseInterstitialTimeController {
public:
    InterTimeControllerScope Scope() const override { return InterTimeControllerScope::Self; }
    bool EnoughTimePassed() override;
    void UpdateLastShowed() override;
    bool IsActivated() const { return _isActivated; }

protected:
    std::string FrequencyKey() const override { return "interstitial_freq_menu"; }

private:
    bool _isActivated = false;
};

}  // namespace game

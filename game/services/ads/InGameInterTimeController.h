#pragma once

#include <string>
#include <vector>

#include "game/services/ads/BaseInterstitialTimeController.h"

namespace game {

// In-level interstitials: a cap per level and a lowest player level; showing one restarts the
// level-end rule too.
class InGameInterTimeController final : public BaseInterstitialTimeController {
public:
    InterTimeControllerScope Scope() const override { return InterTimeControllerScope::Custom; }
    bool EnoughTimePassed() override;
    // Counts the interstitial; the scope does the stamping.
    void InterstitialShowed() override { ++_interDisplayedCount; }
    std::vector<InterstitialSource> UpdateableSources() const override {
        return {InterstitialSource::Default, InterstitialSource::InGame};
    }
    bool HasReachedLevel() const;
    int DisplayedCount() const { return _interDisplayedCount; }

protected:
    std::string FrequencyKey() const override { return "interstitial_freq_ingame"; }

private:
    int _interDisplayedCount = 0;
};

}  // namespace game

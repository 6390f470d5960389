#pragma once

#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/services/ads/InterstitialSource.h"

namespace game {

// A pacing rule: whether enough time has passed on the game clock since the interstitial it
// last saw. The waiting time is a tuning value; a missing one makes the check throw.
class BaseInterstitialTimeController {
public:
    virtual ~BaseInterstitialTimeController() = default;

    virtual InterTimeControllerScope Scope() const = 0;
    // Whole seconds since the last stamp (truncated) reach the rule's waiting time.
    virtual bool EnoughTimePassed();
    // An interstitial of this rule's source was shown; the scope decides the stamps.
    virtual void InterstitialShowed();
    // Stamps the rule with the game clock's now.
    virtual void UpdateLastShowed();
    // The sources a Custom rule restarts.
    virtual std::vector<InterstitialSource> UpdateableSources() const { return {}; }

    engine::DateTime LastShowed() const { return _lastShowed; }

protected:
    // The tuning key of the waiting time in seconds.
    virtual std::string FrequencyKey() const = 0;

private:
    engine::DateTime _lastShowed = engine::DateTime::MinValue();
};

}  // namespace game

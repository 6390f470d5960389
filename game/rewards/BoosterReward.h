#pragma once

#include "game/rewards/Reward.h"

namespace game {

// The base of the Skip, Link and Hint grants: "source" with the booster's internal name.
class BoosterReward : public Reward {
protected:
    void SendAnalytics() override;
};

}  // namespace game

#pragma once

#include "game/rewards/Reward.h"

namespace game {

// The base of the Skip, Link and Hint grants: "source" with the booster's internal name. At every
// arrival the counter shows the record's stock, then shakes.
class BoosterReward : public Reward {
protected:
    void SendAnalytics() override;
    bool HasHudCounter() const override { return true; }
    void OnCompleted(ICollectable& collectable) override;
    // The player's count of the booster.
    virtual int Stock() const = 0;
};

}  // namespace game

#pragma once

#include <string>
#include <string_view>

#include "game/rewards/Reward.h"

namespace game {

// Lives; the record's setter keeps them at most max_life, analytics reports the full amount.
class LifeReward : public Reward {
public:
    RewardType Type() const override { return RewardType::Life; }

protected:
    void OnExecuted(bool isCompleted) override;
    void SendAnalytics() override;
    Collector* HudCollector() const override;
    bool HasHudCounter() const override { return true; }
};

}  // namespace game

/*
 * Binds the pass count and its counter to BoosterReward, whose arrival handler asks for both.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/rewards/BoosterReward.h"

namespace game {

// Skip boosters (internal name pass).
class PassReward : public BoosterReward {
public:
    RewardType Type() const override { return RewardType::Pass; }
    std::string GetName() const override { return "Skip"; }

protected:
    void OnExecuted(bool isCompleted) override;
    Collector* HudCollector() const override;
    int Stock() const override;
};

}  // namespace game

/*
 * Ties the hint count and its counter to BoosterReward, which handles the arrivals and the
 * analytics for it.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/rewards/BoosterReward.h"

namespace game {

// Hint boosters.
class HintReward : public BoosterReward {
public:
    RewardType Type() const override { return RewardType::Hint; }
    std::string GetName() const override { return "Hint"; }

protected:
    void OnExecuted(bool isCompleted) override;
    Collector* HudCollector() const override;
    int Stock() const override;
};

}  // namespace game

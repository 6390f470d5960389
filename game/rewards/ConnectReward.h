/*
 * Fills in what BoosterReward leaves open for this booster: the record field to raise, the counter
 * to use and the stock to show there.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/rewards/BoosterReward.h"

namespace game {

// Link boosters (internal name connect).
class ConnectReward : public BoosterReward {
public:
    RewardType Type() const override { return RewardType::Connect; }
    std::string GetName() const override { return "Link"; }

protected:
    void OnExecuted(bool isCompleted) override;
    Collector* HudCollector() const override;
    int Stock() const override;
};

}  // namespace game

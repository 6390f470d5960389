#pragma once

#include <string>
#include <string_view>

#include "game/rewards/Reward.h"

namespace game {

// Coins. Its fly-in plays the coin sound as the icons set off.
class CoinReward : public Reward {
public:
    void OnMove(CollectableType type, engine::Vector3 start, MoveCallback callback) override;
    RewardType Type() const override { return RewardType::Coin; }
    void HoldBackFromCounter() override;

protected:
    void OnExecuted(bool isCompleted) override;
    void SendAnalytics() override;
    Collector* HudCollector() const override;
    bool HasHudCounter() const override { return true; }
    // The counter grows by the whole amount when the first icon lands.
    void OnFirstCompleted(ICollectable& collectable) override;
};

}  // namespace game

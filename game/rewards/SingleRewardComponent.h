#pragma once

#include "game/rewards/RewardComponent.h"

namespace game {

// The view of a bundle's one reward: always "x1", whatever the amount.
class SingleRewardComponent : public RewardComponent {
protected:
    void SetText(const game::Reward& reward) override;
};

}  // namespace game

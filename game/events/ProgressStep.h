#pragma once

#include <memory>
#include <tuple>

#include "engine/json/Member.h"
#include "game/rewards/Reward.h"

namespace game {

// One step of a stepped event: what it needs ("Co") and what it pays ("Rw").
class ProgressStep {
public:
    int Count() const { return _count; }
    const std::shared_ptr<Reward>& GetReward() const { return _reward; }

private:
    int _count = 0;
    std::shared_ptr<Reward> _reward;

public:
    static constexpr std::tuple JsonMembers{
        engine::json::Member("Co", &ProgressStep::_count),
        engine::json::Member("Rw", &ProgressStep::_reward),
    };
};

}  // namespace game

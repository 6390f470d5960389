#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/rewards/Reward.h"

namespace game {

// Flies a list of rewards from their own points, each 0.1 s after the one before.
class RewardCollector {
public:
    struct RewardCollectData {
        std::shared_ptr<game::Reward> Reward;
        engine::Vector3 Position;
    };

    // itemCompleted runs with the reward on every arrival; completed runs exactly once, after the
    // last arrival of the whole list (at once for a list with nothing to fly). Empty entries are
    // skipped.
    static void Collect(const std::vector<RewardCollectData>& datas, std::function<void()> completed,
                        std::function<void(Reward&)> itemCompleted = {});
    static void Collect(const RewardCollectData& data, std::function<void()> completed,
                        std::function<void(Reward&)> itemCompleted = {});

    // The callbacks one reward's move makes: an icon each, or one when nothing flies.
    static int CallbackCount(const Reward& reward);
};

}  // namespace game

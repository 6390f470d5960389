#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rewards/Reward.h"

namespace game {

class RewardComponent;

// Merging of equal rewards and their staggered fly-in.
class RewardManager {
public:
    using Complete = std::function<void()>;

    // One reward per unique key, in the order keys first appear; a later reward adds its amount
    // into the first one under its key that accepts it (CanMergeWith), which is changed in place,
    // and is kept beside it otherwise. Empty entries are dropped.
    static std::vector<std::shared_ptr<Reward>> Concat(const std::vector<std::shared_ptr<Reward>>& rewards);

    // Flies each view's reward from the view, each 0.1 s after the one before (added to its
    // Delay). Every callback is counted first, so complete runs exactly once, after the last icon,
    // at once for a list with nothing to fly, and also when the scene is left before the icons
    // landed. Empty or destroyed views are skipped.
    static void MoveRewards(const std::vector<engine::Ref<RewardComponent>>& views, Complete complete,
                            std::function<void(RewardComponent&)> step = {});
    // The same for rewards flown from one point.
    static void MoveRewards(const std::vector<std::shared_ptr<Reward>>& rewards, engine::Vector3 start,
                            Complete complete, std::function<void(Reward&)> step = {});
};

}  // namespace game

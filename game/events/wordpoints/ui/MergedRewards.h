#pragma once

#include <memory>
#include <vector>

namespace game {

class Reward;

// New rewards, one per unique key in first-seen order, each holding the summed amount of its kind;
// the given rewards are left as they are. A kind that cannot be copied stands alone.
std::vector<std::shared_ptr<Reward>> MergedRewards(const std::vector<std::shared_ptr<Reward>>& rewards);

}  // namespace game

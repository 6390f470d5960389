#pragma once

#include <memory>
#include <vector>

namespace game {

class Reward;

// An event whose gains in the running level are at stake until the level is won.
class ILoseableRewardHolder {
public:
    virtual ~ILoseableRewardHolder() = default;
    // What leaving the running level now would lose; a new list on every call.
    virtual std::vector<std::shared_ptr<Reward>> GetLoseableRewards() = 0;
    // What the level just won brought to this event.
    virtual std::vector<std::shared_ptr<Reward>> GetGainedRewards() = 0;
    virtual void ClearLoseableRewards() = 0;
};

}  // namespace game

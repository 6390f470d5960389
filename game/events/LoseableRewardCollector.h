#pragma once

#include <memory>
#include <vector>

namespace game {

class Reward;

// The gains collected in the running level, in the order added.
class LoseableRewardCollector {
public:
    // A null reward is ignored.
    void Add(std::shared_ptr<Reward> reward);
    // Equal unique keys merged into new rewards whose amounts add up, in first-appearance order;
    // the pending rewards stay as they are, so every call gives the same amounts.
    std::vector<std::shared_ptr<Reward>> GetAll() const;
    void Clear() { _pendingRewards.clear(); }
    bool Empty() const { return _pendingRewards.empty(); }

private:
    std::vector<std::shared_ptr<Reward>> _pendingRewards;
};

}  // namespace game

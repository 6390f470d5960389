#pragma once

#include <memory>
#include <vector>

#include "game/queue/QueueCommand.h"

namespace game {

class Reward;

// Flies rewards from the zero point to their counters as a step of the queue, and is over when
// the last icon has landed. It grants nothing, and never activates: input stays locked while the
// icons fly.
class RewardQueueCommand : public QueueCommand {
public:
    RewardQueueCommand(std::vector<std::shared_ptr<Reward>> rewards, int layer)
        : QueueCommand(layer), _rewards(std::move(rewards)) {}

    const std::vector<std::shared_ptr<Reward>>& Rewards() const { return _rewards; }
    // The flight runs on the scene's routines, which any scene change ends.
    bool DependsOn(const engine::Scene&) const override { return true; }

protected:
    void OnBegin() override;
    void OnEnd() override {}
    void OnDestructed() override {}

private:
    std::vector<std::shared_ptr<Reward>> _rewards;
};

}  // namespace game

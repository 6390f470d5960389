#pragma once

#include <memory>
#include <string>

#include "game/rewards/Reward.h"

namespace game {

class WordPointEvent;

// One word-point token. It takes its name and icon from the running word points event's ID, flies
// to that event's menu button and, once granted by its found group, waits in the event's
// collector until the level is won.
class WordPointReward : public Reward {
public:
    RewardType Type() const override { return RewardType::WordPointReward; }
    // The event's menu button; without one, the base end.
    engine::RectTransform* End() const override;
    // The event's ID, else the kind's name.
    std::string GetName() const override;
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken token) override;
    // Null when no word points event runs.
    static std::shared_ptr<WordPointEvent> GetGameEvent();

protected:
    void OnExecuted(bool isCompleted) override;
    void SendAnalytics() override {}
};

}  // namespace game

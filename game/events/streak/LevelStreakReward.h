#pragma once

#include <memory>
#include <string>

#include "game/rewards/Reward.h"

namespace game {

class LevelStreakEvent;

// The streak of a level streak stage as the level-end popups show it ("2/5"). Made in code by
// its event and never granted; its name and icon are the event's ID.
class LevelStreakReward : public Reward {
public:
    LevelStreakReward() = default;
    LevelStreakReward(int amount, int maximum, std::weak_ptr<const LevelStreakEvent> owner);

    // Wins the stage needs.
    int Maximum = 0;

    RewardType Type() const override { return RewardType::LevelStreakReward; }
    std::string GetFormatedAmount() const override;
    // The event's ID, else the kind's name.
    std::string GetName() const override;
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken token) override;
    // The kind reads from no JSON, so a copy is made in code.
    std::shared_ptr<Reward> Copy() const override;

protected:
    void SendAnalytics() override {}

private:
    std::weak_ptr<const LevelStreakEvent> _owner;
};

}  // namespace game

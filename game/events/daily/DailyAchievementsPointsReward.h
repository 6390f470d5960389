#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/rewards/Reward.h"

namespace game {

class DailyAchievementsGameEvent;

// Points of a daily-achievements event. "E" names the event that receives them; without it the
// first daily-achievements event gets them. The event is looked up at each use, so a removed one
// is never credited.
class DailyAchievementsPointsReward : public Reward {
public:
    static void ReadJson(const engine::json::Value& value, DailyAchievementsPointsReward& into);
    static engine::json::Value WriteJson(const DailyAchievementsPointsReward& from, engine::json::Style style);

    std::optional<std::string> EventName;

    RewardType Type() const override { return RewardType::DailyAchievementsPointsReward; }
    // The receiving event's ID (the icon is looked up by it), else the kind's name.
    std::string GetName() const override;
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken token) override;
    // The open daily page's bar, else the receiving event's menu button, else the base end.
    engine::Vector3 GetEndPosition() const override;
    // Null when the manager has no such event.
    std::shared_ptr<DailyAchievementsGameEvent> GetGameEvent() const;

protected:
    void OnExecuted(bool isCompleted) override;
    void SendAnalytics() override {}
};

}  // namespace game

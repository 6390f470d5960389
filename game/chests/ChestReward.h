#pragma once

#include <memory>

#include "game/chests/BaseChestReward.h"
#include "game/chests/ChestRule.h"

namespace game {

// A chest in any reward list: a month gift, a store bundle, a chapter reward. Reported as a
// "source" of type chestreward.
class ChestReward : public BaseChestReward {
public:
    // Reads and writes "Rl" beside the chest's keys; an unreadable rule is an empty chest.
    static void ReadJson(const engine::json::Value& value, ChestReward& into);
    static engine::json::Value WriteJson(const ChestReward& from, engine::json::Style style);

    std::shared_ptr<ChestRule> Rule;

    RewardType Type() const override { return RewardType::ChestReward; }
    std::vector<std::shared_ptr<Reward>> GetRewards() const override;

protected:
    void SendAnalytics() override;
};

// A chest granted by a live event: its contents take its place where they have none, its
// analytics properties and always its reason. It reports nothing of its own.
class EventChestReward : public BaseChestReward {
public:
    static void ReadJson(const engine::json::Value& value, EventChestReward& into);
    static engine::json::Value WriteJson(const EventChestReward& from, engine::json::Style style);

    std::shared_ptr<ChestRule> Rule;

    RewardType Type() const override { return RewardType::EventChestReward; }
    std::vector<std::shared_ptr<Reward>> GetRewards() const override;

protected:
    void PrepareContents(std::vector<std::shared_ptr<Reward>>& contents) override;
    void SendAnalytics() override {}
};

}  // namespace game

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/rewards/Reward.h"

namespace game {

// A choice of rewards. Executing it grants none of them: it saves the box as pending (see
// PendingPickBoxes), and the option the player picks in the pick-box popup, or option 0 when the
// box ends without a pick, is granted from there exactly once. Flying it queues one pick on layer 2,
// behind the picks already at the head.
class PickBoxReward : public Reward {
public:
    static constexpr int Layer = 2;

    PickBoxReward();

    // Reads and writes "BType" and "Rws" beside the family's keys; an "A" below 1 reads as 1.
    static void ReadJson(const engine::json::Value& value, PickBoxReward& into);
    static engine::json::Value WriteJson(const PickBoxReward& from, engine::json::Style style);

    // The icon name of the box picture.
    std::string BoxType;
    // The options, in display order.
    std::vector<std::shared_ptr<Reward>> Rewards;

    RewardType Type() const override { return RewardType::PickBox; }
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken token) override;
    // Saves the box as pending (inside the caller's transaction when one is open), then reports it.
    void Execute(bool isCompleted) override;
    // Queues the pick only while this box's entry is pending and no pick of it is queued yet.
    void OnMove(CollectableType type, engine::Vector3 start, MoveCallback callback) override;
    // Every box is its own: boxes never merge.
    std::string GetUniqueKey() const override { return GetID() + "-" + _instance; }

    // The pending entry its execution saved; empty before.
    const std::string& PendingId() const { return _pendingId; }
    void SetPendingId(std::string id) { _pendingId = std::move(id); }

protected:
    void SendAnalytics() override;

private:
    std::string _instance;
    std::string _pendingId;
};

}  // namespace game

#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/rewards/Reward.h"

namespace game {

class ChestOpenPopup;

// A reward that holds rewards. Executing it grants fresh copies of its contents once per Amount
// (so places and reasons never leak into a shared list); flying it queues one opening per granted
// set on layer 2, behind the chests already at the head, and begins the queue at each landing.
class BaseChestReward : public Reward {
public:
    static constexpr int Layer = 2;

    BaseChestReward() { Amount = 1; }

    // Reads and writes "I" and "O" beside the family's keys; an "A" below 1 reads as 1.
    static void ReadJson(const engine::json::Value& value, BaseChestReward& into);
    static engine::json::Value WriteJson(const BaseChestReward& from, engine::json::Style style);

    // The chest type and its look.
    std::string ID;
    std::string Order;

    // The chest picture from the chest looks.
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken token) override;
    void Execute(bool isCompleted) override;
    void OnMove(CollectableType type, engine::Vector3 start, MoveCallback callback) override;
    // End when set, else the scene's play button, else the zero point.
    engine::Vector3 GetEndPosition() const override;
    // "<Type>-<ID>-<Order>".
    std::string GetUniqueKey() const override;
    // Only chests with equal rules merge.
    bool CanMergeWith(const Reward& other) const override;
    // The granted sets fly when the chest opens.
    void HoldBackFromCounter() override;

    // The scene's chest-open popup, or null.
    virtual ChestOpenPopup* GetPopup() const;
    // The contents as the rule lists them (shared, not copies).
    virtual std::vector<std::shared_ptr<Reward>> GetRewards() const = 0;

    // The next granted set not yet queued for opening: fresh copies when none was granted.
    std::vector<std::shared_ptr<Reward>> TakeGranted();
    // The granted sets not yet queued, oldest first.
    const std::deque<std::vector<std::shared_ptr<Reward>>>& Granted() const { return _granted; }

protected:
    // Prepares one fresh set of contents before it is executed.
    virtual void PrepareContents(std::vector<std::shared_ptr<Reward>>& contents);
    std::vector<std::shared_ptr<Reward>> CopyContents() const;

private:
    std::deque<std::vector<std::shared_ptr<Reward>>> _granted;
};

}  // namespace game

/*
 * Presents a level streak as a reward, with wins as the amount and the stage's target as the
 * maximum. Its name and icon come from the owning event while that exists.
 */
#include "game/events/streak/LevelStreakReward.h"

#include "game/events/streak/LevelStreakEvent.h"
#include "game/icons/IconVisualDataManager.h"

namespace game {

LevelStreakReward::LevelStreakReward(int amount, int maximum, std::weak_ptr<const LevelStreakEvent> owner)
    : Maximum(maximum), _owner(std::move(owner)) {
    Amount = amount;
}

std::string LevelStreakReward::GetFormatedAmount() const {
    return std::to_string(Amount) + "/" + std::to_string(Maximum);
}

std::string LevelStreakReward::GetName() const {
    // Falls back to the reward's own name when the event is gone or has an empty ID.
    if (const auto owner = _owner.lock(); owner && !owner->ID.empty()) return owner->ID;
    return Name();
}

engine::Task<std::shared_ptr<engine::render::Sprite>> LevelStreakReward::GetIcon(engine::CancellationToken token) {
    auto icon = IconVisualDataManager::GetIcon(GetName(), std::move(token));
    co_return co_await std::move(icon);
}

std::shared_ptr<Reward> LevelStreakReward::Copy() const {
    auto copy = std::make_shared<LevelStreakReward>(Amount, Maximum, _owner);
    // The constructor does not take Place and Reason, so they are carried over by hand.
    copy->Place = Place;
    copy->Reason = Reason;
    return copy;
}

}  // namespace game

/*
 * Binds the rule to the manager's streak event and reports an unclaimed reward only while the
 * manager is initialised and the event has data.
 */
#include "game/badges/LevelStreakBadgeCommand.h"

#include "game/events/streak/LevelStreakEventData.h"

namespace game {

std::shared_ptr<LevelStreakEvent> LevelStreakBadgeCommand::Find(EventManager& manager) const {
    return manager.GetEvent<LevelStreakEvent>();
}

bool LevelStreakBadgeCommand::Holds(const EventManager& manager, const LevelStreakEvent& event) const {
    const std::shared_ptr<LevelStreakEventData> data = event.StreakData();
    return manager.IsInitialized() && data && data->IsThereUnclaimedReward();
}

}  // namespace game

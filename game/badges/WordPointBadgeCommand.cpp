/*
 * Binds the rule to the manager's word-point event and reports unclaimed rewards only while the
 * manager is initialised and the event has data.
 */
#include "game/badges/WordPointBadgeCommand.h"

#include "game/events/wordpoints/WordPointEventData.h"

namespace game {

std::shared_ptr<WordPointEvent> WordPointBadgeCommand::Find(EventManager& manager) const {
    return manager.GetEvent<WordPointEvent>();
}

bool WordPointBadgeCommand::Holds(const EventManager& manager, const WordPointEvent& event) const {
    const std::shared_ptr<WordPointEventData> data = event.TypedData();
    return manager.IsInitialized() && data && data->AreThereUnclaimedRewards();
}

}  // namespace game

#pragma once

#include "game/badges/EventBadgeCommand.h"
#include "game/events/streak/LevelStreakEvent.h"
#include "game/events/streak/LevelStreakEventRewardsSubscriberMessage.h"

namespace game {

// Shows while a won stage of the streak waits to be claimed.
class LevelStreakBadgeCommand : public EventBadgeCommand<LevelStreakEvent, LevelStreakEventRewardsSubscriberMessage> {
public:
    void Destruct() override { StopListening(); }

protected:
    const char* Name() const override { return "LevelStreakBadgeCommand"; }
    std::shared_ptr<LevelStreakEvent> Find(EventManager& manager) const override;
    bool Holds(const EventManager& manager, const LevelStreakEvent& event) const override;
};

}  // namespace game

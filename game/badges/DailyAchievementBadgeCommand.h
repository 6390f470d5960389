#pragma once

#include "game/badges/EventBadgeCommand.h"
#include "game/events/daily/DailyAchievementRewardsSubscriberMessage.h"
#include "game/events/daily/DailyAchievementsGameEvent.h"

namespace game {

// Shows while an open day holds a won, unclaimed mission. Counts its badges: several daily
// badges can share the menu, and the rule keeps listening until the last one goes.
class DailyAchievementBadgeCommand
    : public EventBadgeCommand<DailyAchievementsGameEvent, DailyAchievementRewardsSubscriberMessage> {
public:
    void AddReference() { ++_refCount; }
    int ReferenceCount() const { return _refCount; }
    void Destruct() override;

protected:
    const char* Name() const override { return "DailyAchievementBadgeCommand"; }
    // The first daily event whose period has not ended.
    std::shared_ptr<DailyAchievementsGameEvent> Find(EventManager& manager) const override;
    bool Holds(const EventManager& manager, const DailyAchievementsGameEvent& event) const override;

private:
    int _refCount = 0;
};

}  // namespace game

/*
 * Finds the daily event the rule follows, tests it for claimable missions, and stops listening
 * once the last counted badge has gone.
 */
#include "game/badges/DailyAchievementBadgeCommand.h"

namespace game {

void DailyAchievementBadgeCommand::Destruct() {
    --_refCount;
    if (_refCount > 0) return;
    // Clamped, so a Destruct without a matching AddReference cannot leave the count negative for
    // the next badge.
    _refCount = 0;
    StopListening();
}

std::shared_ptr<DailyAchievementsGameEvent> DailyAchievementBadgeCommand::Find(EventManager& manager) const {
    if (!manager.IsInitialized()) return nullptr;
    for (const EventManager::EventData* entry : manager.EventDatas()) {
        GameEventPeriod period = entry->Period;
        if (period.GetState() == GameEventState::End) continue;
        if (auto daily = std::dynamic_pointer_cast<DailyAchievementsGameEvent>(entry->GameEvent)) return daily;
    }
    return nullptr;
}

bool DailyAchievementBadgeCommand::Holds(const EventManager& manager, const DailyAchievementsGameEvent& event) const {
    return manager.IsInitialized() && event.HasAnyClaimableMission();
}

}  // namespace game

/*
 * Counts wins on numbered levels unless the entry marks that level as lost; a loss sets the mark
 * and a counted win clears it.
 */
#include "game/events/missions/LevelFirstTryMission.h"

#include <memory>

#include "framework/aggregator/SubscriberService.h"
#include "game/player/User.h"

namespace game {

void LevelFirstTryMission::Attach() {
    framework::SubscriberService::Subscribe(std::static_pointer_cast<LevelFirstTryMission>(shared_from_this()));
}

void LevelFirstTryMission::Detach() { framework::SubscriberService::Unsubscribe(this); }

void LevelFirstTryMission::OnReceiveMessage(const LevelResultMessage& message) {
    // Checked here as well as in AddProgress, because a loss writes the entry directly.
    if (message.IsDaily || !IsAttached() || !Owner()) return;
    const int level = User::GetLevel();
    if (!message.IsWin) {
        Entry().AddNumber(FailedLevelKey, static_cast<std::int32_t>(level));
        Save();
        return;
    }
    // The level was raised before the win was published: the level won is one below.
    const int failed = Entry().GetInt(FailedLevelKey).value_or(-1);
    // If the level now reads 8, level 7 was won: a stored 7 blocks the count, a stored 5 does not.
    if (failed != -1 && failed >= level - 1) return;
    AddProgress(1);
    Entry().AddNumber(FailedLevelKey, static_cast<std::int32_t>(-1));
    Save();
}

}  // namespace game

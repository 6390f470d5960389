/*
 * Adds one step of progress for each won level that is not a daily one.
 */
#include "game/events/missions/LevelCompletionMission.h"

#include <memory>

#include "framework/aggregator/SubscriberService.h"

namespace game {

void LevelCompletionMission::Attach() {
    // The cast keeps the shared ownership, so a shared_ptr must already own the mission.
    framework::SubscriberService::Subscribe(std::static_pointer_cast<LevelCompletionMission>(shared_from_this()));
}

void LevelCompletionMission::Detach() { framework::SubscriberService::Unsubscribe(this); }

void LevelCompletionMission::OnReceiveMessage(const LevelResultMessage& message) {
    if (message.IsWin && !message.IsDaily) AddProgress(1);
}

}  // namespace game

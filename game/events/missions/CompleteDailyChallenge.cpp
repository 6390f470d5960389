/*
 * Adds one step of progress for each won daily result received while subscribed.
 */
#include "game/events/missions/CompleteDailyChallenge.h"

#include <memory>

#include "framework/aggregator/SubscriberService.h"

namespace game {

void CompleteDailyChallenge::Attach() {
    // The mission must already be owned by a shared_ptr, or shared_from_this throws.
    framework::SubscriberService::Subscribe(std::static_pointer_cast<CompleteDailyChallenge>(shared_from_this()));
}

void CompleteDailyChallenge::Detach() { framework::SubscriberService::Unsubscribe(this); }

void CompleteDailyChallenge::OnReceiveMessage(const LevelResultMessage& message) {
    if (message.IsWin && message.IsDaily) AddProgress(1);
}

}  // namespace game

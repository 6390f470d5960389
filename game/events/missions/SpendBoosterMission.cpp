/*
 * Subscribes the mission to three balance messages and turns each negative change into positive
 * progress.
 */
#include "game/events/missions/SpendBoosterMission.h"

#include <memory>

#include "framework/aggregator/SubscriberService.h"

namespace game {

void SpendBoosterMission::Attach() {
    // The cast gives Subscribe a pointer of the concrete type, which carries the Receives base.
    framework::SubscriberService::Subscribe(std::static_pointer_cast<SpendBoosterMission>(shared_from_this()));
}

void SpendBoosterMission::Detach() { framework::SubscriberService::Unsubscribe(this); }

void SpendBoosterMission::OnReceiveMessage(const UserHintSubscriberMessage& message) {
    // A change of -3 adds 3; zero and gains are ignored.
    if (message.Value < 0) AddProgress(-message.Value);
}

void SpendBoosterMission::OnReceiveMessage(const UserConnectSubscriberMessage& message) {
    if (message.Value < 0) AddProgress(-message.Value);
}

void SpendBoosterMission::OnReceiveMessage(const UserPassSubscriberMessage& message) {
    if (message.Value < 0) AddProgress(-message.Value);
}

}  // namespace game

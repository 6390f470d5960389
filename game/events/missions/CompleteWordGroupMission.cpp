/*
 * Adds the group count of each non-daily message to the mission while it is subscribed.
 */
#include "game/events/missions/CompleteWordGroupMission.h"

#include <memory>

#include "framework/aggregator/SubscriberService.h"

namespace game {

void CompleteWordGroupMission::Attach() {
    framework::SubscriberService::Subscribe(std::static_pointer_cast<CompleteWordGroupMission>(shared_from_this()));
}

void CompleteWordGroupMission::Detach() { framework::SubscriberService::Unsubscribe(this); }

void CompleteWordGroupMission::OnReceiveMessage(const GroupsFoundMessage& message) {
    // One message can pass the goal: at 8 of 10, a count of 4 stores 12.
    if (!message.IsDaily) AddProgress(message.Count);
}

}  // namespace game

/*
 * Listens for coin messages while attached and adds the size of each negative change to the
 * progress.
 */
#include "game/events/missions/SpendCoinMission.h"

#include <memory>

#include "framework/aggregator/SubscriberService.h"

namespace game {

void SpendCoinMission::Attach() {
    framework::SubscriberService::Subscribe(std::static_pointer_cast<SpendCoinMission>(shared_from_this()));
}

void SpendCoinMission::Detach() { framework::SubscriberService::Unsubscribe(this); }

void SpendCoinMission::OnReceiveMessage(const UserCoinSubscriberMessage& message) {
    // The sign is turned: -50 adds 50 to the progress.
    if (message.Value < 0) AddProgress(-message.Value);
}

}  // namespace game

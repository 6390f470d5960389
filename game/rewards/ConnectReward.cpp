/*
 * Adds the amount to the record's connect count, which Stock reads back for the counter.
 */
#include "game/rewards/ConnectReward.h"

#include <stdexcept>

#include "game/app/App.h"
#include "game/player/UserManager.h"

namespace game {

void ConnectReward::OnExecuted(bool isCompleted) {
    User* record = UserManager::Record();
    // Fails before the count or the base class is touched.
    if (!record) throw std::logic_error("there is no player record to grant the reward to");
    User& user = *record;
    user.SetConnect(user.Connect() + Amount);
    Reward::OnExecuted(isCompleted);
}

Collector* ConnectReward::HudCollector() const {
    return App::GetConnectCollector();
}

int ConnectReward::Stock() const {
    const User* record = UserManager::Record();
    // Showing a count is no grant, so a missing record gives 0 here instead of an exception.
    return record ? record->Connect() : 0;
}

}  // namespace game

/*
 * Adds lives to the player record and points to the life counter; what happens as icons land is
 * left to Reward.
 */
#include "game/rewards/LifeReward.h"

#include <stdexcept>

#include "game/app/App.h"
#include "game/player/UserManager.h"

namespace game {

void LifeReward::OnExecuted(bool isCompleted) {
    User* record = UserManager::Record();
    // Stops before the base class runs, so no half-done grant remains.
    if (!record) throw std::logic_error("there is no player record to grant the reward to");
    User& user = *record;
    user.SetLife(user.Life() + Amount);
    Reward::OnExecuted(isCompleted);
}

Collector* LifeReward::HudCollector() const {
    return App::GetLifeCollector();
}

void LifeReward::SendAnalytics() {
    SendSource("life", true);
}

}  // namespace game

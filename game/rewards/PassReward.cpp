/*
 * Adds the amount to the record's pass count, and Stock hands the resulting count to the counter.
 */
#include "game/rewards/PassReward.h"

#include <stdexcept>

#include "game/app/App.h"
#include "game/player/UserManager.h"

namespace game {

void PassReward::OnExecuted(bool isCompleted) {
    User* record = UserManager::Record();
    // Checked first, so a missing record changes nothing.
    if (!record) throw std::logic_error("there is no player record to grant the reward to");
    User& user = *record;
    user.SetPass(user.Pass() + Amount);
    Reward::OnExecuted(isCompleted);
}

Collector* PassReward::HudCollector() const {
    return App::GetPassCollector();
}

int PassReward::Stock() const {
    const User* record = UserManager::Record();
    // Falls back to 0 where OnExecuted would throw, as this just reads.
    return record ? record->Pass() : 0;
}

}  // namespace game

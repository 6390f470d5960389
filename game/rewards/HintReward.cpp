/*
 * Raises the record's hint count by the amount; the counter later shows that same field through
 * Stock.
 */
#include "game/rewards/HintReward.h"

#include <stdexcept>

#include "game/app/App.h"
#include "game/player/UserManager.h"

namespace game {

void HintReward::OnExecuted(bool isCompleted) {
    User* record = UserManager::Record();
    // Nothing is granted and the base class is not called without a record.
    if (!record) throw std::logic_error("there is no player record to grant the reward to");
    User& user = *record;
    user.SetHint(user.Hint() + Amount);
    Reward::OnExecuted(isCompleted);
}

Collector* HintReward::HudCollector() const {
    return App::GetHintCollector();
}

int HintReward::Stock() const {
    const User* record = UserManager::Record();
    // Gives 0 without a record, so the counter can still be set.
    return record ? record->Hint() : 0;
}

}  // namespace game

/*
 * Pays in lives from the player record, stamps the time of spending and reports when none are
 * left.
 */
#include "game/consumers/LifeConsumer.h"

#include "game/boosters/AddBoosterPopup.h"
#include "game/clock/TimerController.h"
#include "game/player/UserManager.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace game {

int LifeConsumer::Value() const {
    const User* record = UserManager::Record();
    return record ? record->Life() : 0;
}

void LifeConsumer::OnSubtract(int amount) {
    User& user = Record();
    user.SetLife(user.Life() - amount);
    user.life_spent_at = TimerController::Now();
}

void LifeConsumer::OnExecuted(bool isExecuted) {
    Consumer::OnExecuted(isExecuted);
    // Runs after the success callback and reads the record afresh, so a life granted by that
    // callback prevents the report.
    if (isExecuted && Value() == 0) AnalyticsManager::CustomEvent("out_of_lives", {{"reason", Reason}});
}

BasePopup* LifeConsumer::GetPopup() {
    // The refused payment reports here, because OnExecuted does not run for it.
    AnalyticsManager::CustomEvent("out_of_lives", {{"reason", Reason}});
    return AddBoosterPopup::GetInitialized(RewardType::Life);
}

}  // namespace game

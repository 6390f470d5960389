#include "game/consumers/LifeConsumer.h"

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
    if (isExecuted && Value() == 0) AnalyticsManager::CustomEvent("out_of_lives", {{"reason", Reason}});
}

BasePopup* LifeConsumer::GetPopup() {
    // The add-booster popup for lives comes with the boosters' screens.
    AnalyticsManager::CustomEvent("out_of_lives", {{"reason", Reason}});
    return nullptr;
}

}  // namespace game

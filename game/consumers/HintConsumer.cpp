/*
 * Counts and spends the Hint value of the player record, and offers the matching booster popup
 * when it runs short.
 */
#include "game/consumers/HintConsumer.h"

#include "game/boosters/AddBoosterPopup.h"
#include "game/player/UserManager.h"

namespace game {

int HintConsumer::Value() const {
    const User* record = UserManager::Record();
    // No record reads as 0, which cannot pay.
    return record ? record->Hint() : 0;
}

void HintConsumer::OnSubtract(int amount) {
    User& user = Record();
    user.SetHint(user.Hint() - amount);
}

BasePopup* HintConsumer::GetPopup() {
    return AddBoosterPopup::GetInitialized(RewardType::Hint);
}

}  // namespace game

/*
 * Counts and spends the Pass value of the player record, and offers the matching booster popup
 * when it runs short.
 */
#include "game/consumers/PassConsumer.h"

#include "game/boosters/AddBoosterPopup.h"
#include "game/player/UserManager.h"

namespace game {

int PassConsumer::Value() const {
    const User* record = UserManager::Record();
    // No record reads as 0, which cannot pay.
    return record ? record->Pass() : 0;
}

void PassConsumer::OnSubtract(int amount) {
    User& user = Record();
    user.SetPass(user.Pass() - amount);
}

BasePopup* PassConsumer::GetPopup() {
    return AddBoosterPopup::GetInitialized(RewardType::Pass);
}

}  // namespace game

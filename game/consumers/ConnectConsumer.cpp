/*
 * Counts and spends the Connect value of the player record, and offers the matching booster popup
 * when it runs short.
 */
#include "game/consumers/ConnectConsumer.h"

#include "game/boosters/AddBoosterPopup.h"
#include "game/player/UserManager.h"

namespace game {

int ConnectConsumer::Value() const {
    const User* record = UserManager::Record();
    // No record reads as 0, which cannot pay.
    return record ? record->Connect() : 0;
}

void ConnectConsumer::OnSubtract(int amount) {
    User& user = Record();
    user.SetConnect(user.Connect() - amount);
}

BasePopup* ConnectConsumer::GetPopup() {
    return AddBoosterPopup::GetInitialized(RewardType::Connect);
}

}  // namespace game

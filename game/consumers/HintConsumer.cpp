#include "game/consumers/HintConsumer.h"

#include "game/player/UserManager.h"

namespace game {

int HintConsumer::Value() const {
    const User* record = UserManager::Record();
    return record ? record->Hint() : 0;
}

void HintConsumer::OnSubtract(int amount) {
    User& user = Record();
    user.SetHint(user.Hint() - amount);
}

BasePopup* HintConsumer::GetPopup() {
    // The add-booster popup comes with the boosters' screens.
    return nullptr;
}

}  // namespace game

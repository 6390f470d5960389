#include "game/consumers/PassConsumer.h"

#include "game/player/UserManager.h"

namespace game {

int PassConsumer::Value() const {
    const User* record = UserManager::Record();
    return record ? record->Pass() : 0;
}

void PassConsumer::OnSubtract(int amount) {
    User& user = Record();
    user.SetPass(user.Pass() - amount);
}

BasePopup* PassConsumer::GetPopup() {
    // The add-booster popup comes with the boosters' screens.
    return nullptr;
}

}  // namespace game

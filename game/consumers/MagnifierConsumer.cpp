#include "game/consumers/MagnifierConsumer.h"

#include "game/config/RemoteConfig.h"
#include "game/player/UserManager.h"

namespace game {

int MagnifierConsumer::Value() const {
    const User* record = UserManager::Record();
    return record ? record->MagnifierPoint() : 0;
}

void MagnifierConsumer::OnSubtract(int) {
    Record().SetMagnifierPoint(0);
}

bool MagnifierConsumer::IsActive() const {
    const int value = Value();
    return value > 0 && value >= RemoteConfig::GetGameConfig("magnifier_required_points");
}

BasePopup* MagnifierConsumer::GetPopup() {
    return nullptr;
}

}  // namespace game

/*
 * Pays with the magnifier's points: it is ready once they reach a configured target, and paying
 * empties them.
 */
#include "game/consumers/MagnifierConsumer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/config/RemoteConfig.h"
#include "game/player/UserManager.h"

namespace game {

int MagnifierConsumer::Value() const {
    const User* record = UserManager::Record();
    return record ? record->MagnifierPoint() : 0;
}

void MagnifierConsumer::OnSubtract(int) {
    // With a target of 100 and 130 points, all 130 go; the amount plays no part.
    Record().SetMagnifierPoint(0);
}

bool MagnifierConsumer::IsActive() const {
    const int value = Value();
    // Checked first, so an empty magnifier never reads the config, and a target of 0 cannot make
    // it ready.
    if (value <= 0) return false;
    try {
        return value >= RemoteConfig::GetGameConfig("magnifier_required_points");
    } catch (const std::out_of_range& error) {
        // Without a target the magnifier never fills; the button shows it empty.
        engine::Log::Warning(std::string(error.what()) + " The magnifier stays inactive.");
        return false;
    }
}

BasePopup* MagnifierConsumer::GetPopup() {
    return nullptr;
}

}  // namespace game

/*
 * Puts two refusals, the display cap and the player's level, ahead of the base class's time check,
 * so all three must pass.
 */
#include "game/services/ads/InGameInterTimeController.h"

#include "game/services/ServiceContext.h"

namespace game {

bool InGameInterTimeController::EnoughTimePassed() {
    // With a cap of 2, counts 0 and 1 go on and 2 is refused; the count lasts as long as the rule
    // object.
    if (_interDisplayedCount >= ServiceContext::Current().GameConfig("ingame_max_interstitial_count"))
        return false;
    if (!HasReachedLevel()) return false;
    return BaseInterstitialTimeController::EnoughTimePassed();
}

bool InGameInterTimeController::HasReachedLevel() const {
    const ServiceContext& context = ServiceContext::Current();
    const IPlayerRecord* user = context.Player();
    return user && user->GetLevel() >= context.GameConfig("show_interstitial_level_in_game");
}

}  // namespace game

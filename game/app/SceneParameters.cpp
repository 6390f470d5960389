/*
 * Resets the values passed between scenes and reads the pending daily gifts from their own store,
 * which Reset leaves alone.
 */
#include "game/app/SceneParameters.h"

#include "framework/core/StaticState.h"
#include "game/daily/DailyPendingGifts.h"
#include "game/rewards/Reward.h"

namespace game {
namespace {

// Static initialisation registers Reset with StaticState, so no explicit set-up call is needed.
const bool registered = [] {
    framework::StaticState::Register([] { SceneParameters::Reset(); });
    return true;
}();

}  // namespace

std::vector<std::shared_ptr<Reward>> SceneParameters::DailyGiftRewards() {
    return DailyPendingGifts::Get();
}

void SceneParameters::Reset() {
    (void)registered;
    menu = 1;
    gainedCoins = 0;
    selectedDate.reset();
    openNoAds = false;
    openOutOfLives = false;
}

}  // namespace game

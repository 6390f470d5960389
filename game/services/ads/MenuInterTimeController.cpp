/*
 * Holds the menu rule shut until its first stamp, which arms it and starts the wait together; the
 * base class's minimum start date alone would not hold back the first ad.
 */
#include "game/services/ads/MenuInterTimeController.h"

#include "game/services/ServiceContext.h"

namespace game {

bool MenuInterTimeController::EnoughTimePassed() {
    return _isActivated && BaseInterstitialTimeController::EnoughTimePassed();
}

void MenuInterTimeController::UpdateLastShowed() {
    _isActivated = true;
    BaseInterstitialTimeController::UpdateLastShowed();
}

}  // namespace game

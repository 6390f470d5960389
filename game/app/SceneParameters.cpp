#include "game/app/SceneParameters.h"

#include "framework/core/StaticState.h"

namespace game {
namespace {

const bool registered = [] {
    framework::StaticState::Register([] { SceneParameters::Reset(); });
    return true;
}();

}  // namespace

void SceneParameters::Reset() {
    (void)registered;
    menu = 1;
    gainedCoins = 0;
    selectedDate.reset();
    openNoAds = false;
}

}  // namespace game

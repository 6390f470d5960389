#include "game/events/PlayerData.h"

#include "framework/core/StaticState.h"

namespace game {

PlayerEvents& PlayerData::Events() {
    static PlayerEvents events;
    static const bool registered = [] {
        framework::StaticState::Register([] { events = PlayerEvents{}; });
        return true;
    }();
    (void)registered;
    return events;
}

}  // namespace game

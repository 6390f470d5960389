#pragma once

#include "game/events/PlayerEvents.h"

namespace game {

// The static holder of the player's live-event store; StaticState::ResetAll empties it.
class PlayerData {
public:
    static PlayerEvents& Events();
};

}  // namespace game

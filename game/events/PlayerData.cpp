/*
 * Keeps the event store's holder in a function-local static, built on first use.
 */
#include "game/events/PlayerData.h"

#include "framework/core/ResettableStatic.h"

namespace game {

PlayerEvents& PlayerData::Events() {
    static framework::ResettableStatic<PlayerEvents> eventsHolder;
    PlayerEvents& events = eventsHolder.Get();
    return events;
}

}  // namespace game

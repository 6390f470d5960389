#include "game/events/PlayerEvents.h"

namespace game {

void PlayerEvents::Initialize(framework::JsonEditableData schedule, framework::JsonEditableData eventData,
                              framework::JsonEditableData events) {
    _schedule = std::move(schedule);
    _eventData = std::move(eventData);
    _events = std::move(events);
    _initialized = true;
}

std::optional<framework::JsonData> PlayerEvents::GetPlayerCacheData(std::string_view) const { return std::nullopt; }

}  // namespace game

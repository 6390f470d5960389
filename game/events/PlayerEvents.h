#pragma once

#include <optional>
#include <string_view>

#include "framework/json/JsonData.h"
#include "framework/json/JsonEditableData.h"

namespace game {

// The player's live-event store as start-up fills it: the schedule, the event data and the
// amended event definitions of this launch. The events themselves take over from here.
class PlayerEvents {
public:
    // Called once per launch with what start-up built from "EventsSettings" and "Events".
    void Initialize(framework::JsonEditableData schedule, framework::JsonEditableData eventData,
                    framework::JsonEditableData events);
    bool IsInitialized() const { return _initialized; }

    // The player's saved state of the named event; none while no event keeps one.
    std::optional<framework::JsonData> GetPlayerCacheData(std::string_view name) const;

    // Event name -> {"StartLevel", "PlayerData", "Period": {"News", "Start", "End"}}.
    const framework::JsonEditableData& Schedule() const { return _schedule; }
    // Event name -> its "EventData".
    const framework::JsonEditableData& EventData() const { return _eventData; }
    const framework::JsonEditableData& Events() const { return _events; }

private:
    bool _initialized = false;
    framework::JsonEditableData _schedule;
    framework::JsonEditableData _eventData;
    framework::JsonEditableData _events;
};

}  // namespace game

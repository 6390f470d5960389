#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/json/JsonData.h"
#include "framework/json/JsonEditableData.h"
#include "game/events/GameEventPeriod.h"

namespace game {

class GameEvent;
class PlayerEventsData;

// The player's live-event store: this launch's schedule, event definitions and templates (fixed
// after Initialize), and the saved states (PlayerEventsData), which change as events run.
class PlayerEvents {
public:
    // Called once per launch with what start-up built from "EventsSettings" and "Events": orders
    // the events by "Priority" (stable), then carries each saved state over or starts a new run.
    void Initialize(framework::JsonEditableData schedule, framework::JsonEditableData eventData,
                    framework::JsonEditableData events);
    bool IsInitialized() const { return _initialized; }

    // Event names in event order.
    const std::vector<std::string>& Names() const { return _names; }
    // A new event object of the name; null when unscheduled, without a definition, of a kind this
    // version does not build, or with a saved state that cannot be read. Throws JsonError for a
    // definition that cannot be read.
    std::shared_ptr<GameEvent> GetGameEvent(std::string_view name) const;
    // The definition's "type" number, when it has one.
    std::optional<int> GetEventType(std::string_view name) const;
    std::optional<framework::JsonData> GetEventData(std::string_view name) const;
    std::optional<GameEventPeriod> GetEventPeriod(std::string_view name) const;
    bool IsAvailable(std::string_view name) const;
    bool IsEnded(std::string_view name) const;
    // The saved state parsed anew; none when absent or unparsable (the text stays, with a warning
    // once per name and launch).
    std::optional<framework::JsonEditableData> GetPlayerCacheData(std::string_view name) const;
    bool HasPlayerCacheData(std::string_view name) const;
    // Replaces the saved state; nothing when the name has none.
    void UpdatePlayerData(std::string_view name, const framework::JsonData& data);
    void Remove(std::string_view name);
    // The run id the schedule holds for the name; "" when none.
    std::string GetID(std::string_view name) const;

    // Event name -> {"StartLevel", "PlayerData", "Period": {"News", "Start", "End"}}, in event order.
    const framework::JsonEditableData& Schedule() const { return _datas; }
    // Event name -> its "EventData", in event order.
    const framework::JsonEditableData& EventData() const { return _events; }
    // Event name -> its definition with the run's fresh "PlayerData".
    const framework::JsonEditableData& Events() const { return _originalEvents; }

private:
    static std::shared_ptr<PlayerEventsData> Cache();
    bool Merge(const std::string& name);
    std::optional<framework::JsonData> EventDataFor(std::string_view name,
                                                    const std::optional<framework::JsonEditableData>& stored) const;

    bool _initialized = false;
    std::vector<std::string> _names;
    framework::JsonEditableData _datas;
    framework::JsonEditableData _events;
    framework::JsonEditableData _originalEvents;
    mutable std::set<std::string, std::less<>> _reportedUnreadable;
};

}  // namespace game

/*
 * Joins the launch's event schedule with the player's saved states and answers questions about
 * both. Initialize has to come first: it sorts the names, fills the schedule and definition
 * tables, then lets Merge settle for every scheduled name whether its saved run goes on, starts
 * over or leaves the tables. Lookups read those tables and parse the saved state anew from the
 * cache; GetGameEvent brings both together, as a segment in the saved state can select another
 * definition.
 */
#include "game/events/PlayerEvents.h"

#include <algorithm>

#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"
#include "game/clock/TimerController.h"
#include "game/config/ShortKeysManager.h"
#include "game/events/EventTypeDataJsonConverter.h"
#include "game/events/GameEvent.h"
#include "game/events/PlayerEventsData.h"
#include "game/player/User.h"

namespace game {
namespace {

using framework::Debugger;
using framework::JsonData;
using framework::JsonEditableData;
using framework::JsonMap;
using framework::JsonValue;

std::string IdOf(const std::optional<JsonData>& state) {
    if (!state) return {};
    return state->GetString(ShortKeysManager::ToShort("ID")).value_or(std::string());
}

// A definition that is no object, has no priority or cannot be read ranks 0, so one bad entry does
// not stop the sort.
int PriorityOf(const JsonValue& definition) {
    const auto* map = definition.GetIf<std::shared_ptr<JsonMap>>();
    if (!map) return 0;
    try {
        return JsonData(*map).GetInt("Priority").value_or(0);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

std::shared_ptr<PlayerEventsData> PlayerEvents::Cache() { return framework::CacheSystem::Read<PlayerEventsData>(); }

void PlayerEvents::Initialize(JsonEditableData schedule, JsonEditableData eventData, JsonEditableData events) {
    struct Entry {
        std::string name;
        int priority;
    };
    std::vector<Entry> order;
    // Definitions come first, then scheduled names without one at priority 0, and the stable sort
    // keeps that sequence among equals: definitions A 5 and B 0 with a schedule-only C give B, C,
    // A.
    for (const auto& [name, value] : *eventData.BaseData()) order.push_back({name, PriorityOf(value)});
    for (const auto& [name, value] : *schedule.BaseData()) {
        if (!eventData.ContainsKey(name)) order.push_back({name, 0});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry& a, const Entry& b) { return a.priority < b.priority; });

    _datas = JsonEditableData();
    _events = JsonEditableData();
    _names.clear();
    for (const Entry& entry : order) {
        const JsonValue* data = schedule.BaseData()->Find(entry.name);
        // A defined but unscheduled event is skipped here and in the merge loop, so its saved
        // state stays untouched.
        if (!data) continue;
        _datas.Add(entry.name, *data);
        const JsonValue* definition = eventData.BaseData()->Find(entry.name);
        _events.Add(entry.name, definition ? *definition : JsonValue());
    }
    // Has to be in place before the merge loop, because Merge takes the state of a new run from
    // here.
    _originalEvents = std::move(events);

    // Counts on the table object itself, so Merge has to get the same object from Cache(). It
    // lives until the function returns, after _initialized is set.
    const PlayerEventsData::SaveGroup oneSave(Cache());
    for (const Entry& entry : order) {
        if (!_datas.ContainsKey(entry.name)) continue;
        if (Merge(entry.name)) {
            _names.push_back(entry.name);
        } else {
            _datas.Remove(entry.name);
            _events.Remove(entry.name);
        }
    }
    _initialized = true;
}

bool PlayerEvents::Merge(const std::string& name) {
    const std::optional<JsonData> scheduled = _datas.GetData(name);
    std::optional<JsonData> state = scheduled ? scheduled->GetData("PlayerData") : std::nullopt;
    const std::string runId = IdOf(state);
    auto cache = Cache();
    const std::string* storedText = cache->GetText(name);
    // Looks at the raw text, not the parsed state, so a damaged state is not taken for a missing
    // one and overwritten.
    if (!storedText) {
        if (runId.empty()) return false;
        cache->Add(name, state ? *state : JsonData());
        return true;
    }
    const std::optional<JsonEditableData> stored = GetPlayerCacheData(name);
    // Kept as it is, for a version that can read it; the event waits.
    if (!stored) return true;
    const std::string storedId = IdOf(stored);
    if (runId.empty()) {
        if (storedId.empty()) {
            cache->Remove(name);
            return false;
        }
        // A fetch without an id never erases progress: the event runs on the saved run.
        Debugger::LogWarning("PlayerEvents: \"" + name + "\" has no run id today; it goes on with run \"" +
                             storedId + "\"");
        // Also puts the saved state into the schedule entry, so GetID answers with the saved run's
        // id and not with an empty one.
        if (JsonValue* entry = _datas.BaseData()->Find(name)) {
            if (const auto* map = entry->GetIf<std::shared_ptr<JsonMap>>())
                (*map)->Set("PlayerData", JsonValue(stored->BaseData()));
        }
        return true;
    }
    // Saved run "7" against "8" today, or a saved state with no id, means a new run: the old
    // progress gives way to the definition's own "PlayerData", or to a default document when there
    // is none.
    if (storedId.empty() || storedId != runId) {
        const std::optional<JsonData> definition = _originalEvents.GetData(name);
        const std::optional<JsonData> fresh = definition ? definition->GetData("PlayerData") : std::nullopt;
        cache->Update(name, fresh ? *fresh : JsonData());
        return true;
    }
    // Same run: the schedule's copy of the state replaces the saved text, and equal text causes no
    // write.
    cache->Update(name, state ? *state : JsonData());
    return true;
}

std::optional<framework::JsonData> PlayerEvents::GetEventData(std::string_view name) const {
    return EventDataFor(name, GetPlayerCacheData(name));
}

std::optional<framework::JsonData> PlayerEvents::EventDataFor(std::string_view name,
                                                              const std::optional<JsonEditableData>& stored) const {
    if (stored) {
        const std::string segment = stored->GetString(ShortKeysManager::ToShort("Segment")).value_or(std::string());
        // Event "Race" with segment "B" is looked up as "Race|B"; there is no falling back to
        // plain "Race" when that key is missing.
        if (!segment.empty()) return _events.GetData(std::string(name) + "|" + segment);
    }
    return _events.GetData(name);
}

std::optional<int> PlayerEvents::GetEventType(std::string_view name) const {
    const std::optional<JsonData> data = GetEventData(name);
    if (!data) return std::nullopt;
    // The first key that spells "type" in whatever letter case decides, so "Type" and "TYPE" work
    // too.
    for (const auto& [key, value] : *data->BaseData()) {
        if (key.size() != 4) continue;
        std::string lower = key;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == "type") return data->GetInt(key);
    }
    return std::nullopt;
}

std::shared_ptr<GameEvent> PlayerEvents::GetGameEvent(std::string_view name) const {
    if (!_datas.ContainsKey(name)) return nullptr;
    // None can mean absent or unreadable; the check below tells them apart, so an event without a
    // saved state can still be built.
    const std::optional<JsonEditableData> stored = GetPlayerCacheData(name);
    // An event cannot run on a saved state it cannot read; the text waits as it is.
    if (!stored && HasPlayerCacheData(name)) return nullptr;
    const std::optional<JsonData> data = EventDataFor(name, stored);
    if (!data) return nullptr;
    const std::optional<engine::json::Value> document =
        framework::CacheSystem::Serializer().ReadDocument(data->JSON());
    if (!document) return nullptr;
    return std::shared_ptr<GameEvent>(EventTypeDataJsonConverter::Read(*document));
}

std::optional<GameEventPeriod> PlayerEvents::GetEventPeriod(std::string_view name) const {
    const std::optional<JsonData> entry = _datas.GetData(name);
    const std::optional<JsonData> period = entry ? entry->GetData("Period") : std::nullopt;
    if (!period) return std::nullopt;
    GameEventPeriod result;
    result.News = period->GetString("News").value_or(std::string());
    result.Start = period->GetString("Start").value_or(std::string());
    result.End = period->GetString("End").value_or(std::string());
    return result;
}

bool PlayerEvents::IsAvailable(std::string_view name) const {
    const std::optional<JsonData> entry = _datas.GetData(name);
    const std::optional<std::int32_t> level = entry ? entry->GetInt("StartLevel") : std::nullopt;
    // With "StartLevel" 10 a player at level 10 qualifies; without a level in the schedule the
    // event is never available.
    return level && User::GetLevel() >= *level;
}

bool PlayerEvents::IsEnded(std::string_view name) const {
    std::optional<GameEventPeriod> period = GetEventPeriod(name);
    // The end moment itself already counts as ended; an event without a period never ends.
    return period && TimerController::Now() >= period->EndTime();
}

std::optional<JsonEditableData> PlayerEvents::GetPlayerCacheData(std::string_view name) const {
    try {
        return Cache()->GetData(name);
    } catch (const std::exception& error) {
        // Read again and again at start-up and creation: one line per launch is enough.
        if (_reportedUnreadable.emplace(name).second)
            Debugger::LogWarning("PlayerEvents: the saved state of \"" + std::string(name) + "\" cannot be read (" +
                                 error.what() + "); it is kept as it is and its event waits");
        return std::nullopt;
    }
}

bool PlayerEvents::HasPlayerCacheData(std::string_view name) const { return Cache()->Contains(name); }

void PlayerEvents::UpdatePlayerData(std::string_view name, const JsonData& data) { Cache()->Update(name, data); }

void PlayerEvents::Remove(std::string_view name) { Cache()->Remove(name); }

std::string PlayerEvents::GetID(std::string_view name) const {
    // Reads the schedule entry, not the cache, so it answers even while the saved state cannot be
    // read.
    const std::optional<JsonData> entry = _datas.GetData(name);
    return IdOf(entry ? entry->GetData("PlayerData") : std::nullopt);
}

}  // namespace game

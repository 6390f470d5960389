/*
 * Picks the class for an event definition in two stages: makers registered per type number come
 * first, then the built-in family. Both tables are function-local statics made on first use. While
 * no maker is registered, a definition goes straight to the family.
 */
#include "game/events/EventTypeDataJsonConverter.h"

#include <map>
#include <string>

#include "framework/core/StaticState.h"
#include "game/events/GameEvent.h"
#include "game/events/daily/DailyAchievementsGameEvent.h"
#include "game/events/currency/CurrencyChallengeBoardGameEvent.h"
#include "game/events/wordpoints/WordPointEvent.h"
#include "game/events/streak/LevelStreakEvent.h"

namespace game {
namespace {

std::map<int, EventTypeDataJsonConverter::Maker>& Readers() {
    static std::map<int, EventTypeDataJsonConverter::Maker> readers;
    // Registering inside a static's initializer makes it happen once, however often the table is
    // asked for.
    static const bool registered = [] {
        framework::StaticState::Register([] {
            readers.clear();
            EventTypeDataJsonConverter::Family().ForgetReadTypes();
        });
        return true;
    }();
    (void)registered;
    return readers;
}

engine::json::Family<GameEvent> Build() {
    using Family = engine::json::Family<GameEvent>;
    Family family(std::string(EventTypeDataJsonConverter::Name), Family::Unknown::None);
    // A new EventType value needs a line here as well as one in EventTypeTables, which is the list
    // IsKnownKind checks.
    family.Add<CurrencyChallengeBoardGameEvent>(static_cast<int>(EventType::CurrencyChallenge));
    family.Add<DailyAchievementsGameEvent>(static_cast<int>(EventType::DailyAchievements));
    family.Add<WordPointEvent>(static_cast<int>(EventType::WordPoint));
    family.Add<LevelStreakEvent>(static_cast<int>(EventType::LevelStreak));
    return family;
}

// Finds a numeric member called "type" in any letter case: OR with 0x20 turns an ASCII capital
// into its small letter, so 'T' (0x54) becomes 't' (0x74). A "type" that is no number is passed
// over.
std::optional<int> TypeOf(const engine::json::Value& definition) {
    if (!definition.is_object()) return std::nullopt;
    for (const auto& [name, value] : definition.items()) {
        if (name.size() == 4 && (name[0] | 0x20) == 't' && (name[1] | 0x20) == 'y' && (name[2] | 0x20) == 'p' &&
            (name[3] | 0x20) == 'e' && value.is_number())
            return value.get<int>();
    }
    return std::nullopt;
}

}  // namespace

const engine::json::Family<GameEvent>& EventTypeDataJsonConverter::Family() {
    static const engine::json::Family<GameEvent> family = Build();
    return family;
}

std::unique_ptr<GameEvent> EventTypeDataJsonConverter::Read(const engine::json::Value& definition) {
    auto& readers = Readers();
    if (!readers.empty()) {
        if (const std::optional<int> type = TypeOf(definition)) {
            if (const auto found = readers.find(*type); found != readers.end()) return found->second(definition);
        }
    }
    // Also reached when the definition has no numeric type or its type has no registered maker.
    return Family().Read(definition);
}

bool EventTypeDataJsonConverter::IsKnownKind(int type) {
    for (const auto& member : EventTypeTables::Members) {
        if (static_cast<int>(member.value) == type) return true;
    }
    return false;
}

void EventTypeDataJsonConverter::SetReader(int type, Maker maker) { Readers()[type] = std::move(maker); }

}  // namespace game

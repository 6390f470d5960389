#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/json/Family.h"
#include "engine/json/Value.h"
#include "game/events/GameEventState.h"

namespace game {

class GameEvent;

// Reads an event definition into the class its "type" names. A number outside EventType reads as
// none with one warning.
class EventTypeDataJsonConverter {
public:
    static constexpr std::string_view Name = "EventTypeDataJsonConverter";
    using Maker = std::function<std::unique_ptr<GameEvent>(const engine::json::Value&)>;

    static const engine::json::Family<GameEvent>& Family();
    // Null for a definition that names no event class; throws JsonError for one that cannot be read.
    static std::unique_ptr<GameEvent> Read(const engine::json::Value& definition);
    // Whether the number is a kind of EventType.
    static bool IsKnownKind(int type);
    // Tests: a class for a kind number, in place of the built-in table. Reset by StaticState.
    static void SetReader(int type, Maker maker);
};

}  // namespace game

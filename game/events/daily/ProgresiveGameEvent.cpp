/*
 * Carries one progress step between JSON and memory without parsing its missions or rewards: both
 * lists are copied as they stand in either direction.
 */
#include "game/events/daily/ProgresiveGameEvent.h"

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"

namespace game {

void ProgresiveGameEvent::Step::ReadJson(const engine::json::Value& value, Step& into) {
    if (!value.is_object()) engine::json::Reader::Fail("an object for a progress step", value);
    // A missing or null key leaves the list alone, so a fresh step keeps its empty array.
    if (const auto found = value.find("Ms"); found != value.end() && !found->is_null()) into.Ms = *found;
    if (const auto found = value.find("Rws"); found != value.end() && !found->is_null()) into.Rws = *found;
}

engine::json::Value ProgresiveGameEvent::Step::WriteJson(const Step& from, engine::json::Style) {
    engine::json::Value object = engine::json::Value::object();
    engine::json::Writer::Append(object, "Ms", from.Ms);
    engine::json::Writer::Append(object, "Rws", from.Rws);
    return object;
}

}  // namespace game

/*
 * Reads a JSON array into a list of unparsed values and writes it back in the same order; null and
 * non-arrays both give an empty list, but only the latter is logged.
 */
#include "game/config/RawJsonList.h"

#include <string>

#include "framework/core/Debugger.h"

namespace game {

void RawJsonList::ReadJson(const engine::json::Value& json, RawJsonList& into) {
    into.clear();
    if (json.is_null()) return;
    if (!json.is_array()) {
        // At most 80 characters of the offending text reach the log.
        framework::Debugger::LogWarning("Config: a reward list that is not a list is read as empty: " +
                                        json.dump().substr(0, 80));
        return;
    }
    into.reserve(json.size());
    for (const engine::json::Value& element : json) into.push_back(RawJson{element});
}

engine::json::Value RawJsonList::WriteJson(const RawJsonList& from, engine::json::Style) {
    engine::json::Value list = engine::json::Value::array();
    for (const RawJson& element : from) list.push_back(element.value);
    return list;
}

}  // namespace game

#pragma once

#include <vector>

#include "engine/json/Value.h"
#include "game/config/RawJson.h"

namespace game {

// The rewards of one configuration row. A value that is not a list reads as an empty list with a
// warning: one broken row then shows nothing to sell instead of making its whole table unreadable.
struct RawJsonList : std::vector<RawJson> {
    static void ReadJson(const engine::json::Value& json, RawJsonList& into);
    static engine::json::Value WriteJson(const RawJsonList& from, engine::json::Style style);
};

}  // namespace game

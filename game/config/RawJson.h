#pragma once

#include "engine/json/Value.h"

namespace game {

// A JSON value kept exactly as the data had it and written back unchanged: rewards and consumers
// inside configuration records stay in this form until their own classes read them.
struct RawJson {
    engine::json::Value value;

    static void ReadJson(const engine::json::Value& json, RawJson& into) { into.value = json; }
    static engine::json::Value WriteJson(const RawJson& from, engine::json::Style) { return from.value; }

    bool operator==(const RawJson&) const = default;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/json/Value.h"
#include "game/events/GameEvent.h"

namespace game {

// An event whose definition lists its steps under "Progress". Each step keeps its mission
// definitions ("Ms") and their reward lists ("Rws") as read, so every use builds fresh objects.
class ProgresiveGameEvent : public GameEvent {
public:
    struct Step {
        engine::json::Value Ms = engine::json::Value::array();
        engine::json::Value Rws = engine::json::Value::array();

        static void ReadJson(const engine::json::Value& value, Step& into);
        static engine::json::Value WriteJson(const Step& from, engine::json::Style style);
    };

    const std::vector<Step>& Progress() const { return _steps; }

protected:
    std::vector<Step> _steps;
};

}  // namespace game

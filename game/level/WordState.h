#pragma once

#include <string>
#include <tuple>

#include "engine/json/Member.h"

namespace game {

// One tile of an unfinished level; a restore finds the tile by (index, groupID).
struct WordState {
    // The tile's own position in its group's word list.
    int index = 0;
    // The board cell; -1, -1 while the tile waits in the reserve.
    int x = -1;
    int y = -1;
    bool isLocked = false;
    // Never saved as true: a selection does not survive.
    bool isSelected = false;
    bool isOnScreen = false;
    bool hasConnection = false;
    bool hasHint = false;
    std::string groupID;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("index", &WordState::index),
        engine::json::Member("x", &WordState::x),
        engine::json::Member("y", &WordState::y),
        engine::json::Member("isLocked", &WordState::isLocked),
        engine::json::Member("isSelected", &WordState::isSelected),
        engine::json::Member("isOnScreen", &WordState::isOnScreen),
        engine::json::Member("hasConnection", &WordState::hasConnection),
        engine::json::Member("hasHint", &WordState::hasHint),
        engine::json::Member("groupID", &WordState::groupID),
    };
};

}  // namespace game

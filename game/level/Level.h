#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/level/Difficulty.h"
#include "game/level/LevelData.h"

namespace game {

// A level made for one play: its row limit, the groups that start whole and its groups in order.
struct Level {
    int maxRow = 6;
    int groupCount = 6;
    game::Difficulty difficulty = game::Difficulty::UNKNOWN;
    // One group per reference, in the level's order; shared with the tiles and panels.
    std::vector<std::shared_ptr<LevelData>> titles;
    std::string language;
};

}  // namespace game

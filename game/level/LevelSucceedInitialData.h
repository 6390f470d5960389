#pragma once

#include "engine/util/DateTime.h"
#include "game/level/Difficulty.h"

namespace game {

// The finished level, as the controller hands it to the succeeded popup.
struct LevelSucceedInitialData {
    // The level just finished; for a daily puzzle the level drawn for its date.
    int Level = 0;
    game::Difficulty Difficulty = game::Difficulty::UNKNOWN;
    // The daily puzzle's date; unused for a numbered level.
    engine::DateTime Date;
    bool IsDailyGame = false;
};

}  // namespace game

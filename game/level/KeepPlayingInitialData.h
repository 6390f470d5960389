#pragma once

#include "game/level/Difficulty.h"

namespace game {

// The level that ran out of mistakes, as the controller hands it to the keep-playing popup.
struct KeepPlayingInitialData {
    int Level = 0;
    game::Difficulty Difficulty = game::Difficulty::UNKNOWN;
    // Extra-mistake purchases so far in this level, by coins or ads.
    int KeepPlayedCount = 0;
    // Those paid by ads.
    int Used = 0;
    bool IsDailyGame = false;
};

}  // namespace game

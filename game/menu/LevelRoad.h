#pragma once

#include <array>
#include <optional>

#include "game/level/Difficulty.h"
#include "game/level/LevelsData.h"

namespace game {

// What the menu's five road circles show for the player's level, worked out against the level
// catalogue so that its end never breaks the road: a player past the last level sees the last one,
// circles past it are hidden, a number the catalogue lacks is plain, and an empty (or missing)
// catalogue gives plain numbers from the player's level on.
class LevelRoad {
public:
    static constexpr int Length = 5;

    struct Stop {
        bool visible = true;
        int number = 0;
        bool hard = false;
        // The first circle when it is not hard: it takes the current-level look.
        bool current = false;
    };
    using Stops = std::array<Stop, Length>;

    static Stops Plan(int level, const LevelsData* catalogue);

    // The highest level number the catalogue holds; none when it holds no numbered level.
    static std::optional<int> LastLevel(const LevelsData& catalogue);
    // The level's own difficulty, else the catalogue's default; none when the level is missing.
    static std::optional<Difficulty> DifficultyOf(const LevelsData& catalogue, int level);
};

}  // namespace game

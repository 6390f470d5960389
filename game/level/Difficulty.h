#pragma once

namespace game {

// A catalogue level's difficulty, stored as its number.
enum class Difficulty { UNKNOWN = 0, EASY = 1, MEDIUM = 2, HARD = 3 };

}  // namespace game

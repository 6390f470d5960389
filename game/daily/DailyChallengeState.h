#pragma once

namespace game {

// The state of one daily puzzle (or month gift), stored as its number.
enum class DailyChallengeState { None = 0, Waiting = 1, Completed = 2 };

}  // namespace game

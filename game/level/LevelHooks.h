#pragma once

#include <functional>

namespace game {

class LevelManager;

// What the level hands to the work that stands beside it: the unfinished-level save, the end
// of the level and the gifts of the player record. An unset hook is skipped with a log line.
struct LevelHooks {
    // The unfinished level after a mistake or a found group, and its removal when mistakes run out.
    std::function<void(LevelManager&)> saveGameState;
    std::function<void(LevelManager&)> clearGameState;
    // The last group was found.
    std::function<void(LevelManager&)> levelSucceed;
    // The succeeded popup, once the last bar has played.
    std::function<void(LevelManager&)> openLevelSucceedPopup;
    // No mistakes left: the keep-playing popup.
    std::function<void(LevelManager&)> openKeepPlayingPopup;
    // The player's pending gifts, once the screen has faded in.
    std::function<void()> executeUserGifts;
};

}  // namespace game

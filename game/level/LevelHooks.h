#pragma once

#include <functional>

namespace game {

class LevelManager;

// What the level hands to the work that stands beside it: the unfinished-level save and the end
// of the level. An unset hook is skipped with a log line.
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
};

}  // namespace game

#pragma once

#include <functional>

namespace game {

class LevelManager;

// What the level hands to the work that stands beside it: the end of the level and its popups.
// An unset hook is skipped with a log line.
struct LevelHooks {
    // Fills and shows the succeeded popup, once the last bar has played.
    std::function<void(LevelManager&)> openLevelSucceedPopup;
    // No mistakes left: the keep-playing popup.
    std::function<void(LevelManager&)> openKeepPlayingPopup;
};

}  // namespace game

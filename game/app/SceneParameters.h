#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/util/DateTime.h"

namespace game {

class Reward;

// Values handed from one scene to the next; they live for the whole run.
class SceneParameters {
public:
    // The menu tab to open: 0 the daily puzzles, 1 the level road.
    static inline int menu = 1;
    // Coins of the last level-end reward; the menu reads them and sets 0.
    static inline int gainedCoins = 0;
    // The daily puzzle being played; none for a numbered level.
    static inline std::optional<engine::DateTime> selectedDate;
    // Set by the loading scene: the menu opens the no-ads offer, then clears it.
    static inline bool openNoAds = false;
    // Set by a level left with no life: the menu offers lives once it has faded in, then clears it.
    static inline bool openOutOfLives = false;
    // Month gifts due after a won daily puzzle and not paid yet: a view of the stored list, which
    // the daily page, the level's quit hook and the next menu start pay and clear.
    static std::vector<std::shared_ptr<Reward>> DailyGiftRewards();

    // Back to the values at start.
    static void Reset();
};

}  // namespace game

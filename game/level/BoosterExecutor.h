#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

class LevelData;
class LevelManager;
class Word;

// The board logic of the four boosters. It keeps no state: it reads the controller's tiles in
// their fixed order and changes them only through their own operations. The controller shows the
// result and tells the button whether to charge.
class BoosterExecutor {
public:
    BoosterExecutor() = delete;

    // The seconds between Skip's taps, counted in real time.
    static constexpr double TapInterval = 0.4;

    // The last selected tile when the player may use a hint, or when it already shows its mark
    // (then the repeat is free); none without a selected tile.
    static std::pair<Word*, bool> Hint(const LevelManager& level, bool activate);
    // Outlines a selected tile, its first visible unmarked mate and the selected tiles of the same
    // topic. Returns the tiles of the group it looked at last and whether anything was outlined.
    static std::pair<std::vector<Word*>, bool> Connection(const LevelManager& level);
    static void ShowWordsConnection(const std::vector<Word*>& tiles);
    // Unselects the selection by tapping it, then taps a whole group on the board, 0.4 s apart;
    // completed runs after the last tap. False when there was nothing to tap.
    static bool Pass(const LevelManager& level, std::function<void()> completed);
    static bool PassLevelSelectGroup(const LevelManager& level, std::function<void()> completed);
    // The first group whose four tiles are all on the board and unlocked; null when none is.
    static std::shared_ptr<LevelData> Magnifier(const LevelManager& level);

    // The tiles of that group, in tile order; empty when there is no such group.
    static std::vector<Word*> FirstCompleteGroup(const LevelManager& level);

private:
    // A pointer-down then a pointer-up, as a finger would, so the tile's own tap handling runs.
    static void Tap(Word& tile);
};

}  // namespace game

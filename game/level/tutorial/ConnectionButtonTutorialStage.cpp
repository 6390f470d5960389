/*
 * Picks a tile for the player to select before the booster is pointed at. CanBegin looks the tile
 * up by its text and keeps it in _word; _Begin points the finger at it and waits for one selection
 * change, which moves the finger on to the booster. The base class still holds the Executed
 * subscription that ends the stage.
 */
#include "game/level/tutorial/ConnectionButtonTutorialStage.h"

#include <algorithm>

#include "game/level/LevelManager.h"
#include "game/level/Word.h"
#include "game/level/tutorial/TutorialManager.h"

namespace game {

bool ConnectionButtonTutorialStage::CanBegin() {
    LevelManager* level = Level();
    if (!level->unsortedCurrentLevel || level->unsortedCurrentLevel->titles.empty() ||
        level->unsortedCurrentLevel->titles.front()->words.empty())
        return false;
    const std::string& text = level->unsortedCurrentLevel->titles.front()->words.front();
    const std::vector<Word*> tiles = level->Words();
    // The catalogue holds only text, so the tile is found by comparing words; the first match in
    // tile order is taken.
    const auto word = std::find_if(tiles.begin(), tiles.end(), [&](Word* tile) { return tile->word == text; });
    // A restored level may have found the tile's group or hold the tile in reserve: the finger
    // must only point at a tile the player can select.
    if (word == tiles.end() || (*word)->IsLocked || !(*word)->IsOnScreen) return false;
    if (NeedsGroupMate()) {
        // With the tile in group 2, another unlocked, on-screen tile of group 2 must exist; the
        // tile itself does not count.
        const bool mateOnBoard = std::any_of(tiles.begin(), tiles.end(), [&](Word* tile) {
            return tile != *word && tile->groupIndex == (*word)->groupIndex && !tile->IsLocked && tile->IsOnScreen;
        });
        if (!mateOnBoard) return false;
    }
    _word = *word;
    return true;
}

void ConnectionButtonTutorialStage::_Begin() {
    LevelManager* level = Level();
    // Without the tile the stage skips the selection step and goes straight to the booster.
    if (!level || !_word) {
        HighlightBooster();
        return;
    }
    _selectToken = level->WordSelectChanged.Subscribe([this](LevelManager&, Word&) { WordSelectChanged(); }, *this);
    if (Manager()) Manager()->PrepareSortingAndFinger(*_word);
}

// Handles one change only: the token is dropped first, and the tile loses its raised sorting
// before the booster gets the finger.
void ConnectionButtonTutorialStage::WordSelectChanged() {
    if (LevelManager* level = Level(); level && _selectToken) level->WordSelectChanged.Unsubscribe(_selectToken);
    _selectToken = 0;
    if (_word) _word->SetOverrideSorting(false);
    HighlightBooster();
}

// The base End and OnDestroy reach this override, so leaving before a tile is selected also drops
// this subscription.
void ConnectionButtonTutorialStage::Unsubscribe() {
    if (LevelManager* level = Level(); level && _selectToken) level->WordSelectChanged.Unsubscribe(_selectToken);
    _selectToken = 0;
    BoosterButtonTutorialStage::Unsubscribe();
}

}  // namespace game

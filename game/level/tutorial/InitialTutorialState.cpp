/*
 * Walks the player through one whole group, driven by three events. OnBegin queues the group's
 * tiles in _words; the message button's click takes the first, each selection takes the next, and
 * an empty queue leads to the submit button, whose click ends the stage. _item holds the current
 * target and is null until the message is dismissed, which makes WordSelectChanged ignore earlier
 * selections.
 */
#include "game/level/tutorial/InitialTutorialState.h"

#include <algorithm>

#include "game/level/LevelManager.h"
#include "game/level/Word.h"
#include "game/level/tutorial/TutorialManager.h"
#include "game/ui/UIButton.h"

namespace game {

bool InitialTutorialState::OnBegin() {
    LevelManager* level = Level();
    if (!level) return Silent("there is no level controller");
    if (level->levelNo != 1) return false;
    if (!message || !_tutorialButton || !_submitButton)
        return Silent("its message, message button or submit button is missing");
    if (!level->unsortedCurrentLevel || level->unsortedCurrentLevel->titles.empty())
        return Silent("the level has no groups");

    // The first group in catalogue order, found among the unlocked tiles by its title.
    const auto& first = level->unsortedCurrentLevel->titles.front();
    // Collected locally, so a refusal below leaves the stage's own queue untouched.
    std::deque<engine::Ref<Word>> words;
    bool found = false;
    for (Word* tile : level->Words()) {
        if (!tile->levelData || tile->levelData->title != first->title) continue;
        // One locked tile of the group is enough to refuse. Tiles off screen are left out of the
        // queue instead, so a group of 4 with one in reserve gives 3, which fails the size
        // comparison.
        if (tile->IsLocked) found = true;
        if (!tile->IsLocked && tile->IsOnScreen) words.emplace_back(tile);
    }
    // A restored level may have found the group already, or hold part of it in reserve: the
    // finger must only ever point at a tile the player can tap.
    if (found || words.size() != first->words.size()) return false;

    _words = std::move(words);
    _submitToken = _submitButton->Click.Subscribe([this](UIButton&) { SubmitButton_Click(); }, *this);
    _selectToken = level->WordSelectChanged.Subscribe(
        [this](LevelManager&, Word& tile) { WordSelectChanged(tile); }, *this);
    DimBackground(true);
    _tutorialToken = _tutorialButton->Click.Subscribe([this](UIButton&) { TutorialButton_Click(); }, *this);
    Show(*message);
    return true;
}

void InitialTutorialState::TutorialButton_Click() {
    DimBackground(false);
    HideMessage(message.Get());
    if (_tutorialButton && _tutorialToken) _tutorialButton->Click.Unsubscribe(_tutorialToken);
    _tutorialToken = 0;
    Word* next = nullptr;
    // Queued references can have gone null since OnBegin; these are skipped until a live tile
    // turns up or the queue is empty.
    while (!next && !_words.empty()) {
        next = _words.front().Get();
        _words.pop_front();
    }
    Highlight(next);
}

void InitialTutorialState::WordSelectChanged(Word& tile) {
    // A deselection also raises this event and must not advance the walkthrough.
    if (!tile.IsSelected() || !_item) return;
    _item->SetOverrideSorting(false);
    Word* next = nullptr;
    while (!next && !_words.empty()) {
        next = _words.front().Get();
        _words.pop_front();
    }
    // The cast gives both branches a common type, since a tile and a button are different classes.
    Highlight(next ? static_cast<framework::BaseUIComponent*>(next) : _submitButton.Get());
}

// The click alone ends the stage; the result of the submission is not looked at here.
void InitialTutorialState::SubmitButton_Click() {
    if (_submitButton) _submitButton->SetOverrideSorting(false);
    End();
}

// Records the target even when there is no manager to point at it; null clears it, and later
// selections are then ignored.
void InitialTutorialState::Highlight(framework::BaseUIComponent* item) {
    _item = item;
    if (item && Manager()) Manager()->PrepareSortingAndFinger(*item);
}

void InitialTutorialState::End() {
    Unsubscribe();
    TutorialStage::End();
}

void InitialTutorialState::Unsubscribe() {
    if (_submitButton && _submitToken) _submitButton->Click.Unsubscribe(_submitToken);
    if (_tutorialButton && _tutorialToken) _tutorialButton->Click.Unsubscribe(_tutorialToken);
    if (LevelManager* level = Level(); level && _selectToken) level->WordSelectChanged.Unsubscribe(_selectToken);
    _submitToken = _tutorialToken = _selectToken = 0;
}

void InitialTutorialState::OnDestroy() {
    Unsubscribe();
    TutorialStage::OnDestroy();
}

}  // namespace game

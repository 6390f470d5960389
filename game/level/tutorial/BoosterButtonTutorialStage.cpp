/*
 * Runs the steps that guided booster uses share. OnBegin checks the level and the scene's
 * references, asks CanBegin, then shows the message and makes the booster free. The message
 * button's click hands over to the subclass through _Begin, and the booster's Executed event ends
 * the stage. A token of 0 means not subscribed, so Unsubscribe can run from both End and
 * OnDestroy.
 */
#include "game/level/tutorial/BoosterButtonTutorialStage.h"

#include "game/boosters/BoosterButton.h"
#include "game/level/LevelManager.h"
#include "game/level/tutorial/TutorialManager.h"

namespace game {

bool BoosterButtonTutorialStage::OnBegin() {
    LevelManager* level = Level();
    if (!level) return Silent("there is no level controller");
    if (!_boosterButton) return Silent("its booster button is missing");
    // Another level is the ordinary case and returns without a log. The message is checked after
    // it, so that warning appears only on the booster's unlock level.
    if (level->levelNo != _boosterButton->UnlockLevel()) return false;
    if (!message || !_tutorialButton) return Silent("its message or message button is missing");
    // The last check before anything changes, so a refusal leaves nothing to undo. CanBegin can
    // rely on Level() being non-null.
    if (!CanBegin()) return false;
    DimBackground(true);
    _tutorialToken = _tutorialButton->Click.Subscribe([this](UIButton&) { TutorialButton_Click(); }, *this);
    Show(*message);
    _boosterButton->SetIsFree(true);
    _executedToken =
        _boosterButton->Executed.Subscribe([this](BoosterButton&) { BoosterButton_Executed(); }, *this);
    return true;
}

void BoosterButtonTutorialStage::TutorialButton_Click() {
    DimBackground(false);
    HideMessage(message.Get());
    if (_tutorialButton && _tutorialToken) _tutorialButton->Click.Unsubscribe(_tutorialToken);
    _tutorialToken = 0;
    _Begin();
}

void BoosterButtonTutorialStage::HighlightBooster() {
    if (_boosterButton && Manager()) Manager()->PrepareSortingAndFinger(*_boosterButton);
}

void BoosterButtonTutorialStage::BoosterButton_Executed() {
    if (_boosterButton) _boosterButton->SetIsFree(false);
    End();
}

// Clean-up comes before the base End, whose Ended event makes the manager destruct this stage.
void BoosterButtonTutorialStage::End() {
    Unsubscribe();
    if (_boosterButton) _boosterButton->SetOverrideSorting(false);
    TutorialStage::End();
}

void BoosterButtonTutorialStage::Unsubscribe() {
    if (_tutorialButton && _tutorialToken) _tutorialButton->Click.Unsubscribe(_tutorialToken);
    if (_boosterButton && _executedToken) _boosterButton->Executed.Unsubscribe(_executedToken);
    _tutorialToken = _executedToken = 0;
}

void BoosterButtonTutorialStage::OnDestroy() {
    Unsubscribe();
    TutorialStage::OnDestroy();
}

}  // namespace game

/*
 * Shows a single message and ends when its button is clicked, with no highlighted item and no
 * dimming. OnBegin subscribes before showing the message, and End drops that subscription before
 * the base marks the stage as seen.
 */
#include "game/level/tutorial/DropTutorialStage.h"

#include "game/level/LevelManager.h"
#include "game/ui/UIButton.h"

namespace game {

bool DropTutorialStage::OnBegin() {
    LevelManager* level = Level();
    if (!level) return Silent("there is no level controller");
    // With 6 groups, a maxRow of 4 lets the stage begin, while 6 or more means no tutorial on this
    // level.
    if (!level->currentLevel || level->maxRow >= static_cast<int>(level->currentLevel->titles.size()))
        return false;
    if (!message || !_tutorialButton) return Silent("its message or message button is missing");
    _tutorialToken = _tutorialButton->Click.Subscribe(
        [this](UIButton&) {
            HideMessage(message.Get());
            End();
        },
        *this);
    Show(*message);
    return true;
}

void DropTutorialStage::End() {
    if (_tutorialButton && _tutorialToken) _tutorialButton->Click.Unsubscribe(_tutorialToken);
    _tutorialToken = 0;
    TutorialStage::End();
}

}  // namespace game

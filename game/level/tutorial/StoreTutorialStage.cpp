/*
 * Sends the finger to the coin button on one configured level and ends on that button's click. No
 * message is involved, so OnBegin does the highlighting itself and input is not locked.
 */
#include "game/level/tutorial/StoreTutorialStage.h"

#include <stdexcept>

#include "framework/core/Debugger.h"
#include "game/config/RemoteConfig.h"
#include "game/level/LevelManager.h"
#include "game/level/tutorial/TutorialManager.h"
#include "game/ui/UIButton.h"

namespace game {

int StoreTutorialStage::StoreLevel() const {
    try {
        // Only out_of_range falls back to the default; any other exception reaches the caller.
        return RemoteConfig::GetGameConfig(LevelKey);
    } catch (const std::out_of_range& error) {
        framework::Debugger::LogWarning(std::string(error.what()) + " The store tutorial uses level " +
                                        std::to_string(DefaultLevel) + ".");
        return DefaultLevel;
    }
}

bool StoreTutorialStage::OnBegin() {
    LevelManager* level = Level();
    if (!level) return Silent("there is no level controller");
    if (level->levelNo != StoreLevel()) return false;
    if (!_coinButton) return Silent("its coin button is missing");
    // Manager() needs no check: Level() gives null without a manager, and that case has already
    // returned.
    Manager()->StartTutorial();
    Manager()->PrepareSortingAndFinger(*_coinButton);
    _coinToken = _coinButton->Click.Subscribe([this](UIButton&) { End(); }, *this);
    return true;
}

void StoreTutorialStage::End() {
    // The token shows that the stage began, so the button's sorting is reset only if this stage
    // raised it.
    if (_coinButton && _coinToken) {
        _coinButton->Click.Unsubscribe(_coinToken);
        _coinButton->SetOverrideSorting(false);
    }
    _coinToken = 0;
    TutorialStage::End();
}

}  // namespace game

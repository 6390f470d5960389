#include "game/ui/SettingsButton.h"

#include "framework/core/Debugger.h"

namespace game {

void SettingsButton::OnButtonClick() {
    if (IPopup* settings = SettingsPopup()) {
        settings->Show(false);
    } else {
        framework::Debugger::LogWarning("SettingsButton on " + GetGameObject().Path() +
                                        ": the scene has no settings popup");
    }
    UIButton::OnButtonClick();
}

}  // namespace game

/*
 * Looks up the settings popup on a click and asks it to show before the base click runs.
 */
#include "game/ui/SettingsButton.h"

#include "framework/core/Debugger.h"
#include "game/popups/PopupService.h"
#include "game/popups/SettingsPopup.h"

namespace game {

void SettingsButton::OnButtonClick() {
    if (SettingsPopup* settings = PopupService::GetPopup<SettingsPopup>()) {
        settings->Show(false);
    } else {
        framework::Debugger::LogWarning("SettingsButton on " + GetGameObject().Path() +
                                        ": the scene has no settings popup");
    }
    // Only the base tests the button's switches, so the popup is shown for a disabled button too.
    UIButton::OnButtonClick();
}

}  // namespace game

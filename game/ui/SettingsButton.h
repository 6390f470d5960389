#pragma once

#include "game/popups/IPopup.h"
#include "game/ui/UIButton.h"

namespace game {

// The gear: every click shows the settings popup (not at once), then runs the base click.
class SettingsButton : public UIButton {
protected:
    void OnButtonClick() override;
    // The scene's settings popup. The settings screen's popup class is not built yet, so there is
    // none and a click only logs.
    virtual IPopup* SettingsPopup() const { return nullptr; }
};

}  // namespace game

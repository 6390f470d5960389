#pragma once

#include "game/ui/UIButton.h"

namespace game {

// The gear: every click shows the settings popup (not at once), then runs the base click.
class SettingsButton : public UIButton {
protected:
    void OnButtonClick() override;
};

}  // namespace game

#pragma once

#include "engine/core/Ref.h"
#include "game/popups/BasePopup.h"
#include "game/ui/UIButton.h"

namespace game {

// The one-time suggestion of the dark theme: Switch turns it on, Keep stays light; either closes
// the popup at once.
class DarkModePopup : public BasePopup {
public:
    // Set by the scene.
    engine::Ref<UIButton> switchButton;
    engine::Ref<UIButton> keepButton;

    void SwitchButtonClick();
    void KeepButtonClick();

protected:
    void Awake() override;
};

}  // namespace game

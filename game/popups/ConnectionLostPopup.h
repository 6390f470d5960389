#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/popups/BasePopup.h"
#include "game/ui/UIButton.h"

namespace game {

// "No internet": shown by the connection checker when a check finds the device offline. OK and
// the close control both hide it; the checker re-arms once it has finished hiding.
class ConnectionLostPopup : public BasePopup {
public:
    // Set by the scene.
    engine::Ref<UIButton> okButton;

    // Raised by OK before the popup hides.
    engine::Event<ConnectionLostPopup&> OK;

    void OKButtonClick();
    void OnCloseButtonClick() override;

protected:
    void Awake() override;
};

}  // namespace game

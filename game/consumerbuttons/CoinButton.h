#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "game/popups/IPopup.h"
#include "game/ui/UIButton.h"

namespace game {

// The HUD coin counter's button: a tap opens the store. The level scene turns it off while the
// level-end popup is open; it then hides its plus sign and is drawn above that popup.
class CoinButton : public UIButton {
public:
    // Drawn above the level-end popup while disabled.
    static constexpr int DisabledSortingOrder = 101;

    // Set by the scene before the button is created: the plus sign beside the coins.
    engine::Ref<engine::GameObject> plus;

    // Shows or hides the plus; off raises the button's own sorting order, on gives it up.
    void SetEnabled(bool enable) override;

protected:
    // While enabled and interactable: the store popup shown (not at once), then the base click.
    void OnButtonClick() override;
    // The scene's store popup; none in a scene without one, and a tap only logs.
    virtual IPopup* StorePopup() const;
};

}  // namespace game

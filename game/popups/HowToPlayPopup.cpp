/*
 * Raises the close event first, then starts a non-immediate hide.
 */
#include "game/popups/HowToPlayPopup.h"

namespace game {

void HowToPlayPopup::OnCloseButtonClick() {
    BasePopup::OnCloseButtonClick();
    Hide(false);
}

}  // namespace game

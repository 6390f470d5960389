/*
 * Raises the OK or close event before starting a non-immediate hide, so listeners are called
 * before the hide is requested.
 */
#include "game/popups/ConnectionLostPopup.h"

namespace game {

void ConnectionLostPopup::Awake() {
    BasePopup::Awake();
    if (okButton) okButton->Click.Subscribe([this](UIButton&) { OKButtonClick(); }, *this);
}

void ConnectionLostPopup::OKButtonClick() {
    OK.Raise(*this);
    Hide(false);
}

void ConnectionLostPopup::OnCloseButtonClick() {
    BasePopup::OnCloseButtonClick();
    Hide(false);
}

}  // namespace game

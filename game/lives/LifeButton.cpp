#include "game/lives/LifeButton.h"

#include "framework/core/Debugger.h"

namespace game {

bool LifeButton::OutOfLivesPopupShow() {
    if (!_user || _user->Life() > 0) return false;
    if (IPopup* popup = OutOfLivesPopup()) {
        if (!popup->Visible()) popup->Show(false);
    } else {
        framework::Debugger::LogWarning("LifeButton on " + GetGameObject().Path() +
                                        ": no lives, and the scene has no out-of-lives popup");
    }
    return true;
}

void LifeButton::OnButtonClick() {
    if (OutOfLivesPopupShow()) {
        PlaySound();
        return;
    }
    UIButton::OnButtonClick();
}

}  // namespace game

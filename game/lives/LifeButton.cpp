/*
 * Replaces the button's normal click with the out-of-lives popup when the player has none left.
 * OutOfLivesPopupShow both decides and shows, and its answer tells OnButtonClick whether to stop
 * there.
 */
#include "game/lives/LifeButton.h"

#include "framework/core/Debugger.h"
#include "game/lives/OutOfLivesPopup.h"
#include "game/popups/PopupService.h"

namespace game {

void LifeButton::Initialize(std::shared_ptr<User> user) {
    _user = std::move(user);
}

bool LifeButton::OutOfLivesPopupShow() {
    // Without a player record the button acts as if lives remain. A count of 1 returns false; 0
    // goes on to the popup.
    if (!_user || _user->Life() > 0) return false;
    if (!_outOfLivesPopup) {
        _outOfLivesPopup = PopupService::GetPopup<OutOfLivesPopup>();
    }
    if (!_outOfLivesPopup) {
        framework::Debugger::LogWarning("LifeButton on " + GetGameObject().Path() +
                                        ": no lives, and the scene has no out-of-lives popup");
        return true;
    }
    if (!_outOfLivesPopup->Visible()) _outOfLivesPopup->Show(false);
    return true;
}

void LifeButton::OnButtonClick() {
    if (OutOfLivesPopupShow()) {
        // The base click is skipped on this path, so the sound is played here.
        PlaySound();
        return;
    }
    UIButton::OnButtonClick();
}

}  // namespace game

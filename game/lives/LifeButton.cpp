#include "game/lives/LifeButton.h"

#include <string>

#include "framework/core/Debugger.h"
#include "game/lives/OutOfLivesPopup.h"
#include "game/player/UserManager.h"
#include "game/popups/PopupService.h"

namespace game {

void LifeButton::Initialize(const std::shared_ptr<User>& user) {
    _user = user;
    if (_outOfLivesPopup) _outOfLivesPopup->Initialize(user);
    UpdateLifeAmountText();
}

void LifeButton::OnStarted() {
    UIButton::OnStarted();
    if (Player()) UpdateLifeAmountText();
}

User* LifeButton::Player() const {
    if (const auto user = _user.lock()) return user.get();
    return UserManager::Record();
}

bool LifeButton::OutOfLivesPopupShow() {
    User* user = Player();
    if (!user || user->Life() > 0) return false;
    if (!_outOfLivesPopup) {
        _outOfLivesPopup = PopupService::GetPopup<OutOfLivesPopup>();
        if (_outOfLivesPopup) {
            _outOfLivesPopup->Initialize(_user.lock());
            _outOfLivesPopup->lifeButton = this;
        }
    }
    if (!_outOfLivesPopup) {
        // The caller still treats the player as out of lives: no level starts.
        framework::Debugger::LogWarning(
            "LifeButton: the player has no lives and this scene has no out-of-lives popup");
        return true;
    }
    if (!_outOfLivesPopup->Visible()) _outOfLivesPopup->Show(false);
    return true;
}

void LifeButton::UpdateLifeAmountText() {
    const User* user = Player();
    if (!user) return;
    if (plusButton) plusButton->SetActive(user->Life() <= 0);
    if (lifeAmountText) lifeAmountText->SetText(std::to_string(user->Life()));
}

void LifeButton::OnButtonClick() {
    if (OutOfLivesPopupShow()) {
        PlaySound();
        return;
    }
    UIButton::OnButtonClick();
}

}  // namespace game

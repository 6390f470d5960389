#pragma once

#include <memory>

#include "game/player/User.h"
#include "game/popups/IPopup.h"
#include "game/ui/UIButton.h"

namespace game {

// The life counter's button: with no lives a tap (and Play) opens the out-of-lives popup instead.
class LifeButton : public UIButton {
public:
    // The player record the button reads; set by the menu when it starts.
    void Initialize(std::shared_ptr<User> user) { _user = std::move(user); }
    const std::shared_ptr<User>& GetUser() const { return _user; }

    // True, with the out-of-lives popup shown, when the player has no lives; a scene without the
    // popup logs and still answers true, so no level starts without a life. False otherwise.
    bool OutOfLivesPopupShow();

protected:
    // With no lives: the click sound and haptic only; otherwise the base click.
    void OnButtonClick() override;
    // The scene's out-of-lives popup. Its class is not built yet, so there is none.
    virtual IPopup* OutOfLivesPopup() const { return nullptr; }

private:
    std::shared_ptr<User> _user;
};

}  // namespace game

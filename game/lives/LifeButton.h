#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/player/User.h"
#include "game/ui/UIButton.h"

namespace game {

class OutOfLivesPopup;

// The life counter's button: with no lives a tap (and Play) opens the out-of-lives popup instead
// of its own click. The count beside it is the life timer's.
class LifeButton : public UIButton {
public:
    // The player record the button reads; set by the menu when it starts.
    void Initialize(std::shared_ptr<User> user);
    const std::shared_ptr<User>& GetUser() const { return _user; }

    // True, with the out-of-lives popup shown (found on first need) unless it
    // is up already, when the player has no lives; a scene without the popup logs and still
    // answers true, so no level starts without a life. False otherwise.
    bool OutOfLivesPopupShow();

protected:
    // With no lives: the click sound and haptic only; otherwise the base click.
    void OnButtonClick() override;

private:
    std::shared_ptr<User> _user;
    engine::Ref<OutOfLivesPopup> _outOfLivesPopup;
};

}  // namespace game

#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/UIButton.h"

namespace game {

class LifeTimer;
class OutOfLivesPopup;
class User;

// The HUD life counter's button: it shows the life count, and with no lives left a tap (or Play)
// opens the out-of-lives popup instead of its own click.
class LifeButton : public UIButton {
public:
    // Set by the scene: the count, and the plus shown only with no lives.
    engine::Ref<engine::ui::Text> lifeAmountText;
    engine::Ref<engine::GameObject> plusButton;
    // The countdown beside the counter; the scene sets it, the button itself does not drive it.
    engine::Ref<LifeTimer> lifeTimer;

    // The record the button reads; the manager's live record until this is called.
    void Initialize(const std::shared_ptr<User>& user);
    // With no lives: opens the out-of-lives popup (found on first need) unless it is open, and
    // answers true, also when the scene has no such popup (logged). Otherwise false.
    bool OutOfLivesPopupShow();
    // The count, and the plus with no lives.
    void UpdateLifeAmountText();

protected:
    void OnStarted() override;
    void OnButtonClick() override;

private:
    User* Player() const;

    std::weak_ptr<User> _user;
    engine::Ref<OutOfLivesPopup> _outOfLivesPopup;
};

}  // namespace game

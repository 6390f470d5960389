/*
 * Forwards a tap on the show button as the toast's own Click event and destroys the toast on a
 * close tap; parts the template leaves unset are skipped.
 */
#include "game/level/ToastMessage.h"

#include "engine/scene/GameObject.h"
#include "game/ui/UIButton.h"

namespace game {

void ToastMessage::Awake() {
    if (_showButton) _showButton->Click.Subscribe([this](UIButton&) { Click.Raise(*this); }, *this);
    if (_closeButton)
        _closeButton->Click.Subscribe([this](UIButton&) { engine::Destroy(&GetGameObject()); }, *this);
    BaseUIComponent::Awake();
}

void ToastMessage::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
}

void ToastMessage::SetPrice(int price) {
    if (_priceText) _priceText->SetText(std::to_string(price));
}

}  // namespace game

/*
 * Passes pointer events through overridable hooks to the button's own events, testing both
 * switches at the moment of each event. Awake looks up the platform button and the text that the
 * other methods use, so before it the button counts as not interactable.
 */
#include "game/ui/UIButton.h"

#include "framework/services/VibrationService.h"
#include "game/audio/GameAudioManager.h"

namespace game {

void UIButton::Awake() {
    _textPro = GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
    _button = GetComponent<engine::ui::Button>();
}

bool UIButton::Interactable() const {
    return _button && _button->Interactable();
}

void UIButton::SetInteractable(bool value) {
    if (_button) _button->SetInteractable(value);
}

void UIButton::SetText(std::string text) {
    _buttonText = std::move(text);
    if (_textPro) _textPro->SetText(_buttonText);
}

void UIButton::OnPointerClick(engine::input::PointerEventData&) {
    OnButtonClick();
}
void UIButton::OnPointerDown(engine::input::PointerEventData&) {
    OnButtonDown();
}
void UIButton::OnPointerUp(engine::input::PointerEventData&) {
    OnButtonUp();
}

void UIButton::OnButtonClick() {
    // The test comes before the sound, so a blocked click is silent as well as unheard by
    // listeners.
    if (!Active()) return;
    PlaySound();
    Click.Raise(*this);
}

void UIButton::OnButtonDown() {
    if (Active()) Down.Raise(*this);
}

void UIButton::OnButtonUp() {
    if (Active()) Up.Raise(*this);
}

void UIButton::PlaySound() {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayClick();
    framework::VibrationService::Current().Selection();
}

}  // namespace game

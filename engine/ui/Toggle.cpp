#include "engine/ui/Toggle.h"

#include "engine/input/PointerEventData.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
    if (value == _isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    Show();
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    Show();
}

void Toggle::Show() {
    if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(input::PointerEventData& data) {
    if (data.button != input::PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

}  // namespace engine::ui

/*
 * Reduces the pointer flags, the control's own switch and the canvas groups above it to one state,
 * and paints that state's colour on the target graphic. Event handlers only record a flag and call
 * ApplyTint, which works out the state afresh. LateUpdate does the same, so direct writes to
 * colors show up too.
 */
#include "engine/ui/Selectable.h"

#include "engine/input/PointerEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::EffectiveInteractable(GetGameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The graphic being given up goes back to white, or it would keep this control's last tint.
    if (Graphic* old = _targetGraphic.Get(); old && old != graphic) old->SetTint(Color::White());
    _targetGraphic = graphic;
    ApplyTint();
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    // White has to be set here, because ApplyTint does nothing when the transition is None.
    if (Graphic* g = _targetGraphic.Get(); g && transition == Transition::None) g->SetTint(Color::White());
    ApplyTint();
}

// The order is the priority: disabled hides a press, and a press hides hovering.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pressed) return SelectionState::Pressed;
    if (_hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyTint() {
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic || _transition != Transition::ColorTint) return;
    Color c = colors.normal;
    switch (CurrentState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors.highlighted;
            break;
        case SelectionState::Pressed:
            c = colors.pressed;
            break;
        case SelectionState::Disabled:
            c = colors.disabled;
            break;
    }
    // The multiplier can brighten a dark tint; each channel stops at 1, so 0.78 * 1.5 gives 1.
    // Alpha is multiplied as well.
    const float m = colors.colorMultiplier;
    graphic->SetTint(
        {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

void Selectable::OnPointerEnter(input::PointerEventData&) {
    _hovered = true;
    ApplyTint();
}

void Selectable::OnPointerExit(input::PointerEventData&) {
    _hovered = false;
    ApplyTint();
}

void Selectable::OnPointerDown(input::PointerEventData& data) {
    if (data.button != input::PointerButton::Left) return;
    _pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(input::PointerEventData& data) {
    if (data.button != input::PointerButton::Left) return;
    _pressed = false;
    ApplyTint();
}

void Selectable::Awake() {
    // A graphic assigned before Awake is kept.
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // A control disabled while held or hovered must not come back looking pressed or highlighted.
    _hovered = false;
    _pressed = false;
    ApplyTint();
}

// Canvas groups above can change without telling us: keep the tint in step.
void Selectable::LateUpdate() {
    ApplyTint();
}

}  // namespace engine::ui

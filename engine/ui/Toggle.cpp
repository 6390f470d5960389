/*
 * Funnels clicks and both setters into Set, which asks whether the group lets the toggle go off,
 * stores the state, shows it, has the group turn the others off and raises the event last.
 * Membership follows enabling: OnEnable joins again through SetGroup and OnDisable leaves, while
 * _group keeps the reference in between.
 */
#include "engine/ui/Toggle.h"

#include "engine/input/PointerEventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* group = _group.Get();
    return group && group->IsActiveAndEnabled() && IsActiveAndEnabled() ? group : nullptr;
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* group = ActiveGroup();
    // With two members on, the first may go off; the second is then alone and stays on.
    if (!value && _isOn && group && !group->AllowSwitchOff()) {
        bool otherOn = false;
        for (Toggle* t : group->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;
    }
    if (value == _isOn) return;
    // Stored before the group is told: the others' own Set calls then find this one on and may go
    // off.
    _isOn = value;
    Show();
    if (_isOn && group) group->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Raise(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get(); old && old != group) old->UnregisterToggle(*this);
    _group = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (_isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this);
    }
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

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.Get()) SetGroup(group);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(*this);
}

}  // namespace engine::ui

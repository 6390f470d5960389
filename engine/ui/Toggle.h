#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it; the check graphic shows while on. In a group, turning it
// on turns the group's others off, and it may not go off when it is the group's only one on and
// the group does not allow that. It takes part in its group while active and enabled.
class Toggle : public Selectable, public input::IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void SetGraphic(Graphic* graphic);
    Event<bool> onValueChanged;

    ToggleGroup* Group() const { return _group.Get(); }
    // Joins the group (null: none); joining while on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(input::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value, bool notify);
    void Show();
    // The group when it and this toggle take part, else null.
    ToggleGroup* ActiveGroup() const;

    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
    bool _isOn = false;
};

}  // namespace engine::ui

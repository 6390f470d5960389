#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;

// An on/off switch: a click flips it; the check graphic shows while on.
class Toggle : public Selectable, public input::IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void SetGraphic(Graphic* graphic);
    Event<bool> onValueChanged;

    void OnPointerClick(input::PointerEventData& data) override;

private:
    void Show();

    Ref<Graphic> _graphic;
    bool _isOn = false;
};

}  // namespace engine::ui

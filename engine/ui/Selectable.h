#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Tints of the target graphic by state.
struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

// Base of the controls: interactable (its own switch and its canvas groups'), hover and press
// state, and the colour tint of its target graphic (the graphic on its object by default).
class Selectable : public Component,
                   public input::IPointerEnterHandler,
                   public input::IPointerExitHandler,
                   public input::IPointerDownHandler,
                   public input::IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Its own switch and every canvas group above it.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    ColorBlock colors;

    SelectionState CurrentState() const;

    void OnPointerEnter(input::PointerEventData& data) override;
    void OnPointerExit(input::PointerEventData& data) override;
    void OnPointerDown(input::PointerEventData& data) override;
    void OnPointerUp(input::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyTint();

private:
    Ref<Graphic> _targetGraphic;
    Transition _transition = Transition::ColorTint;
    bool _interactable = true;
    bool _hovered = false;
    bool _pressed = false;
};

}  // namespace engine::ui

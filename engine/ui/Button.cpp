/*
 * Drops clicks from other buttons and while inactive, disabled or not interactable, else raises
 * onClick.
 */
#include "engine/ui/Button.h"

#include "engine/input/PointerEventData.h"

namespace engine::ui {

void Button::OnPointerClick(input::PointerEventData& data) {
    if (data.button != input::PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace engine::ui

/*
 * Reports to the UI system when the mask is enabled, disabled or told to show its graphic.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Mask::SetShowMaskGraphic(bool value) {
    _showMaskGraphic = value;
    UiSystem::Current().MarkChanged();
}

void Mask::OnEnable() {
    UiSystem::Current().MarkChanged();
}
void Mask::OnDisable() {
    UiSystem::Current().MarkChanged();
}

}  // namespace engine::ui

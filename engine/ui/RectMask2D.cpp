/*
 * Marks the UI as changed when the mask is enabled or disabled.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

void RectMask2D::OnEnable() {
    UiSystem::Current().MarkChanged();
}
void RectMask2D::OnDisable() {
    UiSystem::Current().MarkChanged();
}

}  // namespace engine::ui

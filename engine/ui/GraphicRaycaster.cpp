/*
 * Holds no state; turning it on or off marks the UI system as changed.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

void GraphicRaycaster::OnEnable() {
    UiSystem::Current().MarkChanged();
}
void GraphicRaycaster::OnDisable() {
    UiSystem::Current().MarkChanged();
}

}  // namespace engine::ui

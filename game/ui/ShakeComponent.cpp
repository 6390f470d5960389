/*
 * Restarts an attention effect on request, then tells the listeners of Executed, even when neither
 * target is set.
 */
#include "game/ui/ShakeComponent.h"

namespace game {

void ShakeComponent::Execute() {
    if (particle && !particle->IsPlaying()) particle->Play();
    if (framework::zui::UIElement* target = element.Get()) {
        // Hidden at once first, so the show has a full transition to run even from the visible
        // state.
        target->ChangeVisibilityImmediate(false);
        target->ChangeVisibility(true);
    }
    Executed.Raise();
}

void ShakeComponent::AddElement() {
    if (auto* own = GetComponent<framework::zui::UIElement>()) element = own;
}

}  // namespace game

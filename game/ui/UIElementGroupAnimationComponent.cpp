/*
 * Passes show and hide requests to a group through one shared method, which picks the immediate or
 * the animated call and logs an error when no group is set.
 */
#include "game/ui/UIElementGroupAnimationComponent.h"

#include "framework/core/Debugger.h"

namespace game {

void UIElementGroupAnimationComponent::Show(bool immediate, bool trivial) {
    Change(true, immediate, trivial);
}

void UIElementGroupAnimationComponent::Hide(bool immediate, bool trivial) {
    Change(false, immediate, trivial);
}

void UIElementGroupAnimationComponent::Change(bool visible, bool immediate, bool trivial) {
    framework::zui::UIElementsGroup* target = group.Get();
    if (!target) {
        framework::Debugger::LogError(GetGameObject().Path() + ": the group animation has no group");
        return;
    }
    // The group's own flag is compared, not a copy kept here, so changes made to the group
    // directly count too.
    if (target->visible == visible) return;
    if (immediate) {
        target->ChangeVisibilityImmediate(visible, trivial);
    } else {
        target->ChangeVisibility(visible, trivial);
    }
}

}  // namespace game

/*
 * Passes show and hide requests to the optional animation group and turns the group's four events
 * into virtual hooks for derived pages. The hooks are connected in Start and released in
 * OnDestroy, so an override of either must call the base.
 */
#include "game/events/ui/BaseEventPopup.h"

namespace game {

void BaseEventPopup::Show(bool immediate, bool trivial) {
    if (UIElementGroupAnimationComponent* group = animation.Get()) group->Show(immediate, trivial);
}

void BaseEventPopup::Hide(bool immediate, bool trivial) {
    if (UIElementGroupAnimationComponent* group = animation.Get()) group->Hide(immediate, trivial);
}

void BaseEventPopup::Start() {
    BaseComponent::Start();
    framework::zui::UIElementsGroup* group = animation ? animation->Group() : nullptr;
    if (!group) return;
    // Remembers the group actually subscribed to, so Unhook releases the tokens on that one even
    // if the animation reference has changed since.
    _hooked = group;
    _show = group->OnShow.Subscribe([this] { OnAnimationShow(); }, *this);
    _showComplete = group->OnShowComplete.Subscribe([this] { OnAnimationShowComplete(); }, *this);
    _hide = group->OnHide.Subscribe([this] { OnAnimationHide(); }, *this);
    _hideComplete = group->OnHideComplete.Subscribe([this] { OnAnimationHideComplete(); }, *this);
}

void BaseEventPopup::OnDestroy() {
    Unhook();
    BaseComponent::OnDestroy();
}

void BaseEventPopup::Unhook() {
    if (framework::zui::UIElementsGroup* group = _hooked.Get()) {
        group->OnShow.Unsubscribe(_show);
        group->OnShowComplete.Unsubscribe(_showComplete);
        group->OnHide.Unsubscribe(_hide);
        group->OnHideComplete.Unsubscribe(_hideComplete);
    }
    _hooked.Reset();
}

}  // namespace game

/*
 * Ties the close button to the Closed event while the page is enabled, and plays the optional
 * animation on request.
 */
#include "game/events/ui/BaseEventHelpedPopupItem.h"

namespace game {

void BaseEventHelpedPopupItem::Show() {
    if (animation) animation->Show(false, false);
}

void BaseEventHelpedPopupItem::Hide() {
    if (animation) animation->Hide(true, false);
}

void BaseEventHelpedPopupItem::OnEnable() {
    BaseComponent::OnEnable();
    // The token check keeps a second enable from subscribing twice.
    if (closeButton && !_close) _close = closeButton->Click.Subscribe([this](UIButton&) { OnClosed(); }, *this);
}

void BaseEventHelpedPopupItem::OnDisable() {
    if (closeButton) closeButton->Click.Unsubscribe(_close);
    _close = 0;
    BaseComponent::OnDisable();
}

}  // namespace game

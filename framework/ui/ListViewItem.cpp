/*
 * Turns clicks of the button on the same object into the item's own Click event.
 */
#include "framework/ui/ListViewItem.h"

#include "framework/core/Debugger.h"

namespace framework {

void ListViewItem::Awake() {
    _button = GetComponent<engine::ui::Button>();
    if (!_button) {
        Debugger::LogWarning("ListViewItem on " + GetGameObject().Path() +
                             " has no button; it cannot be tapped");
        return;
    }
    _buttonToken = _button->onClick.Subscribe(
        [this] {
            // Tested at each click, so disabling an item needs no unsubscribing.
            if (_enabled) OnClick();
        },
        *this);
}

void ListViewItem::SetItemEnabled(bool value) {
    // The base OnEnableChanged stores the flag; an override that does not call it leaves the
    // item's state unchanged.
    if (value != _enabled) OnEnableChanged(value);
}

void ListViewItem::OnDestroy() {
    BaseUIComponent::OnDestroy();
    if (_button) _button->onClick.Unsubscribe(_buttonToken);
}

}  // namespace framework

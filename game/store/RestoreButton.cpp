/*
 * Turns a click on the UIButton of the same object into Execute, through a subscription that lasts
 * from Awake to OnDestroy.
 */
#include "game/store/RestoreButton.h"

namespace game {

void RestoreButton::Awake() {
    RestoreIAPItem::Awake();
    _button = engine::Ref<UIButton>(GetComponent<UIButton>());
    if (_button) _clickToken = _button->Click.Subscribe([this](UIButton&) { Execute(); }, *this);
    GetGameObject().SetActive(false);
}

void RestoreButton::OnDestroy() {
    if (_button && _clickToken) _button->Click.Unsubscribe(_clickToken);
    _clickToken = 0;
    RestoreIAPItem::OnDestroy();
}

}  // namespace game

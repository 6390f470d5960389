/*
 * Animates a button's scale from its Down and Up events, keeping a handle to each tween so that
 * the other direction can stop it. Without a UIButton on the same object it logs an error and
 * stays idle.
 */
#include "game/ui/UIButtonAnimationComponent.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Debugger.h"
#include "game/ui/UIButton.h"

namespace game {

void UIButtonAnimationComponent::Awake() {
    _button = GetComponent<UIButton>();
    if (!_button) {
        framework::Debugger::LogError(GetGameObject().Path() + ": the press animation needs a UIButton");
        return;
    }
    _button->Down.Subscribe([this](UIButton&) { OnDown(); }, *this);
    _button->Up.Subscribe([this](UIButton&) { OnUp(); }, *this);
}

void UIButtonAnimationComponent::OnDown() {
    _upTween.Kill();
    _downTween = engine::tween::Scale(Transform(), PressedScale, PressDuration);
}

void UIButtonAnimationComponent::OnUp() {
    _downTween.Kill();
    // A tap shorter than the press tween is still seen, since the release starts from 1.1 whatever
    // scale the press had reached.
    Transform().SetLocalScale({ReleasedScale, ReleasedScale, ReleasedScale});
    _upTween =
        engine::tween::Scale(Transform(), 1.0f, ReleaseDuration).SetEase(engine::tween::Ease::InOutElastic);
}

}  // namespace game

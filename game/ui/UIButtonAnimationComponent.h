#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "framework/core/BaseComponent.h"

namespace game {

class UIButton;

// The press feedback of a button: down shrinks it to 0.95 quickly; up snaps it to 1.1 and springs
// it back to 1. Either one stops the other, so fast taps never leave the button at a wrong size.
class UIButtonAnimationComponent : public framework::BaseComponent {
public:
    static constexpr float PressedScale = 0.95f;
    static constexpr double PressDuration = 0.08;
    static constexpr float ReleasedScale = 1.1f;
    static constexpr double ReleaseDuration = 0.3;

protected:
    void Awake() override;

private:
    void OnDown();
    void OnUp();

    engine::Ref<UIButton> _button;
    engine::tween::TweenHandle _upTween;
    engine::tween::TweenHandle _downTween;
};

}  // namespace game

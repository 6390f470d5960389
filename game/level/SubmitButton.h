#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/theme/ThemedImageColor.h"
#include "game/ui/UIButton.h"

namespace game {

// Submits the four selected tiles; pressed while it cannot be used, it only shakes.
class SubmitButton : public UIButton {
public:
    static constexpr double ShakeSeconds = 0.4;

    // Set by the scene: the background's themed colour, and its colours on and off.
    engine::Ref<ThemedImageColor> background;
    engine::Color onLight, onDark, offLight, offDark;

    bool IsShaking() const { return _shake.IsActive(); }
    // Also repaints the background, so an unusable submit reads as off in either theme.
    void SetInteractable(bool value) override;

protected:
    void OnButtonClick() override;

private:
    engine::tween::TweenHandle _shake;
};

}  // namespace game

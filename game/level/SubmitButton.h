#pragma once

#include "engine/tween/TweenHandle.h"
#include "game/ui/UIButton.h"

namespace game {

// Submits the four selected tiles; pressed while it cannot be used, it only shakes.
class SubmitButton : public UIButton {
public:
    static constexpr double ShakeSeconds = 0.4;

    bool IsShaking() const { return _shake.IsActive(); }

protected:
    void OnButtonClick() override;

private:
    engine::tween::TweenHandle _shake;
};

}  // namespace game

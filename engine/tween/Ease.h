#pragma once

namespace engine::tween {

// The shape of a tween's progress over one loop. Back overshoots by 1.70158; Elastic uses a
// period of 0.3 (0.45 for InOut) with amplitude 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What every tween uses unless told otherwise.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased fraction for t in [0, 1]: 0 at 0 and 1 at 1; Back and Elastic leave [0, 1] between.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween

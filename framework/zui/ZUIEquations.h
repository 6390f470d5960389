#pragma once

#include "framework/zui/AnimationCurve.h"
#include "framework/zui/EasingEquationsParameters.h"
#include "framework/zui/MotionType.h"

namespace framework::zui {

// The easing curves of the transition layer, t in [0, 1]. Results are not clamped: elastic curves
// overshoot. The power curves use the real power function, so an odd power keeps the sign of a
// negative base.
class ZUIEquations {
public:
    // 0 for a value that names no curve.
    static float GetEaseFloat(float t, MotionType type, const EasingEquationsParameters& parameters);

    static float Custom(float t, const AnimationCurve& curve);
    static float Linear(float t);
    static float EaseIn(float t, int power);
    static float EaseOut(float t, int power);
    static float EaseInOut(float t, int power);
    // magnitude is the elasticity power; the period is 1 - magnitude.
    static float EaseInElastic(float t, float magnitude);
    static float EaseOutElastic(float t, float magnitude);
    static float EaseInOutElastic(float t, float magnitude);
    static float EaseInBounce(float t);
    static float EaseOutBounce(float t);
    static float EaseInOutBounce(float t);
};

}  // namespace framework::zui

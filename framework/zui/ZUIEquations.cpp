/*
 * Maps linear progress to eased progress. GetEaseFloat picks a curve by type and passes on only
 * that curve's parameters; the curve functions hold no state and can be called directly. The
 * ease-out forms mirror the ease-in forms, and the in-out forms run each at half size, meeting at
 * 0.5.
 */
#include "framework/zui/ZUIEquations.h"

#include <cmath>
#include <numbers>

namespace framework::zui {
namespace {

constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

// Four parabolas of the same steepness, joined where each reaches 1. k is d squared, so the first
// arc hits 1 at t = 1 / d; the later ones are centred on their lowest points, 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second arc gives 7.5625 * 0.04545 * 0.04545 + 0.75, about 0.766.
float Bounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Without a positive period the sine has no wavelength: ease linearly rather than divide by zero.
bool HasPeriod(float magnitude) {
    return 1 - magnitude > 0;
}

}  // namespace

float ZUIEquations::GetEaseFloat(float t, MotionType type, const EasingEquationsParameters& p) {
    switch (type) {
        case MotionType::Custom:
            return Custom(t, p.custom.curve);
        case MotionType::Linear:
            return Linear(t);
        case MotionType::EaseIn:
            return EaseIn(t, p.easeIn.easingPower);
        case MotionType::EaseOut:
            return EaseOut(t, p.easeOut.easingPower);
        case MotionType::EaseInOut:
            return EaseInOut(t, p.easeInOut.easingPower);
        case MotionType::EaseInElastic:
            return EaseInElastic(t, p.easeInElastic.elasticityPower);
        case MotionType::EaseOutElastic:
            return EaseOutElastic(t, p.easeOutElastic.elasticityPower);
        case MotionType::EaseInOutElastic:
            return EaseInOutElastic(t, p.easeInOutElastic.elasticityPower);
        case MotionType::EaseInBounce:
            return EaseInBounce(t);
        case MotionType::EaseOutBounce:
            return EaseOutBounce(t);
        case MotionType::EaseInOutBounce:
            return EaseInOutBounce(t);
    }
    return 0;
}

float ZUIEquations::Custom(float t, const AnimationCurve& curve) {
    return curve.Evaluate(t);
}

float ZUIEquations::Linear(float t) {
    return t;
}

float ZUIEquations::EaseIn(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}

float ZUIEquations::EaseOut(float t, int power) {
    // The absolute value keeps odd powers below 1: with power 3 and t = 0.5 the cube is -0.125,
    // giving 0.875 rather than 1.125.
    return 1 - std::fabs(std::pow(t - 1, static_cast<float>(power)));
}

float ZUIEquations::EaseInOut(float t, int power) {
    const float n = static_cast<float>(power);
    if (t < 0.5f) return 0.5f * std::pow(2 * t, n);
    return 0.5f + 0.5f * (1 - std::fabs(std::pow(2 * t - 2, n)));
}

float ZUIEquations::EaseInElastic(float t, float magnitude) {
    // The wave is generally not zero at t = 0, so the end points are returned exactly and a motion
    // starts and lands on its values.
    if (t == 0 || t == 1) return t;
    if (!HasPeriod(magnitude)) return t;
    const float p = 1 - magnitude;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * TwoPi / p);
}

float ZUIEquations::EaseOutElastic(float t, float magnitude) {
    if (t == 0 || t == 1) return t;
    if (!HasPeriod(magnitude)) return t;
    const float p = 1 - magnitude;
    return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * TwoPi / p) + 1;
}

float ZUIEquations::EaseInOutElastic(float t, float magnitude) {
    if (t == 0 || t == 1) return t;
    if (!HasPeriod(magnitude)) return t;
    const float p = 1 - magnitude;
    // u runs from -1 to 1, and at u = 0 the sine is -1, so both halves meet at 0.5.
    const float u = 2 * t - 1;
    const float s = std::sin((u - p / 4) * TwoPi / p);
    if (2 * t < 1) return -0.5f * std::pow(2.0f, 10 * u) * s;
    return 0.5f * std::pow(2.0f, -10 * u) * s + 1;
}

float ZUIEquations::EaseInBounce(float t) {
    return 1 - Bounce(1 - t);
}

float ZUIEquations::EaseOutBounce(float t) {
    return Bounce(t);
}

float ZUIEquations::EaseInOutBounce(float t) {
    if (t < 0.5f) return 0.5f * (1 - Bounce(1 - 2 * t));
    return 0.5f * Bounce(2 * t - 1) + 0.5f;
}

}  // namespace framework::zui

/*
 * Turns a tween's linear fraction into an eased one, with a formula for each curve. Evaluate keeps
 * no state and picks the formula in a switch; the bounce curves share OutBounce, and many InOut
 * curves are made by InOut from the In formula alone. The input is not clamped on entry, so
 * callers must keep it in [0, 1]; the expo and elastic cases pin the ends that their formulas
 * would miss.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {
namespace {

constexpr float Pi = 3.14159265358979323846f;
constexpr float BackOvershoot = 1.70158f;
// About 2.595. InOut halves its curve, so the dip needs the larger constant to stay near 0.1, the
// depth that 1.70158 gives in InBack.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticInOutPeriod = 0.45f;

// Four parabolic arcs, each centred by shifting t. Since 7.5625 is 2.75 squared, neighbouring arcs
// meet at 1: the second reaches 0.5 / d either side of its centre, which gives 0.25, and adding
// 0.75 makes 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Each InOut runs its In curve on the first half and the mirrored Out curve on the second.
template <typename In>
float InOut(float t, In in) {
    // Relies on in(1) being 1, so that both halves give 0.5 in the middle. With x * x and t =
    // 0.75, in(0.5) is 0.25, and the result is 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;

        case Ease::InSine:
            return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine:
            return std::sin(t * Pi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(Pi * t)) / 2;

        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return x * x; });

        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return x * x * x; });

        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return std::pow(x, 4.0f); });

        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return std::pow(x, 5.0f); });

        case Ease::InExpo:
            // The power is still about 0.001 at t = 0, so the start is pinned to give an exact 0.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return InOut(t, [](float x) { return std::pow(2.0f, 10 * x - 10); });

        case Ease::InCirc:
            // Needs t no greater than 1: beyond it the root's argument is negative and the result
            // is NaN.
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });

        case Ease::InBack:
            return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this InBack mirrored. At u = -1 the terms are 1 -
            // 2.70158 + 1.70158 = 0.
            const float u = t - 1;
            return 1 + (BackOvershoot + 1) * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack:
            return InOut(t,
                         [](float x) { return x * x * ((BackInOutOvershoot + 1) * x - BackInOutOvershoot); });

        case Ease::InElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // A shift of a quarter period puts the sine at -1 when t reaches 1, so the curve
            // arrives at exactly the pinned value.
            const float s = ElasticPeriod / 4;
            return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * Pi / ElasticPeriod);
        }
        case Ease::OutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            const float s = ElasticPeriod / 4;
            return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * Pi / ElasticPeriod) + 1;
        }
        case Ease::InOutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // The period is measured on the doubled time of each half.
            const float s = ElasticInOutPeriod / 4;
            // u runs from -1 to 1. At u = 0 the wave is -1, so both branches give 0.5 and the
            // halves join without a jump.
            const float u = 2 * t - 1;
            const float wave = std::sin((u - s) * 2 * Pi / ElasticInOutPeriod);
            if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * wave;
            return 0.5f * std::pow(2.0f, -10 * u) * wave + 1;
        }

        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a whole bounce at double speed. At t = 0.25, OutBounce(0.5) is
            // 0.765625, so the result is about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no enumerator, which is then treated as linear.
    return t;
}

}  // namespace engine::tween

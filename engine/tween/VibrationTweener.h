#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace engine::tween {

class TweenRandom;

// How a shake picks the direction of each kick.
enum class ShakeMode {
    Full,      // each kick turns from the opposite of the last by up to the randomness
    Harmonic,  // each kick turns by at most a quarter of it: a steadier back and forth
};

// Shakes and punches: a Vector3 value visits offsets from its start value, in equal slices of
// the tween's eased time, and comes back to rest where it began.
class VibrationTweener final : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;
    // Builds the offsets when the tween begins; the last one is always zero.
    using Plan = std::function<std::vector<Vector3>(TweenRandom&)>;

    VibrationTweener(Getter getter, Setter setter, Plan plan, double duration);

    // max(2, vibrato x duration) kicks in the xy plane, the first in a random direction;
    // with fade-out each is smaller than the last. Randomness is in degrees, 0 to 180.
    static std::vector<Vector3> ShakeOffsets(TweenRandom& random, double duration, Vector2 strength,
                                             int vibrato, float randomness, bool fadeOut, ShakeMode mode);
    // Out along the punch, then back past the start by `elasticity` (0 to 1) of it, shrinking.
    static std::vector<Vector3> PunchOffsets(double duration, Vector3 punch, int vibrato, float elasticity);

private:
    void Capture(TweenRandom& random) override;
    void ApplyFraction(float eased, int increments) override;

    Getter _getter;
    Setter _setter;
    Plan _plan;
    Vector3 _start;
    std::vector<Vector3> _offsets;
};

}  // namespace engine::tween

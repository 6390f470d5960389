/*
 * Moves a Vector3 through a list of offsets around its start value. Capture reads that start and
 * runs the plan, for which ShakeOffsets and PunchOffsets can supply the list. ApplyFraction then
 * maps the eased fraction onto the list and blends between neighbouring offsets. The list must be
 * non-empty and end in zero, so that the value comes back to rest.
 */
#include "engine/tween/VibrationTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenRandom.h"
#include "engine/tween/TweenValue.h"

namespace engine::tween {
namespace {

constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;

int KickCount(double duration, int vibrato) {
    // The fraction is cut off: 10 per second over 0.55 seconds gives 5. The minimum of 2 leaves
    // room for one real kick and the closing zero.
    return std::max(2, static_cast<int>(vibrato * duration));
}

}  // namespace

VibrationTweener::VibrationTweener(Getter getter, Setter setter, Plan plan, double duration)
    : Tweener(duration), _getter(std::move(getter)), _setter(std::move(setter)), _plan(std::move(plan)) {}

std::vector<Vector3> VibrationTweener::ShakeOffsets(TweenRandom& random, double duration, Vector2 strength,
                                                    int vibrato, float randomness, bool fadeOut,
                                                    ShakeMode mode) {
    const int kicks = KickCount(duration, vibrato);
    const float spread = std::clamp(randomness, 0.0f, 180.0f) * (mode == ShakeMode::Harmonic ? 0.25f : 1.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(kicks);
    float angle = random.Range(0, 360);
    for (int i = 0; i < kicks - 1; ++i) {
        // Half a turn reverses the last kick and the spread bends it: with a spread of 90 the turn
        // is between 90 and 270 degrees.
        if (i > 0) angle += 180 + random.Range(-spread, spread);
        const float fade = fadeOut ? static_cast<float>(kicks - i) / kicks : 1.0f;
        const float radians = angle * DegreesToRadians;
        offsets.push_back({std::cos(radians) * strength.x * fade, std::sin(radians) * strength.y * fade, 0});
    }
    offsets.push_back({});
    return offsets;
}

std::vector<Vector3> VibrationTweener::PunchOffsets(double duration, Vector3 punch, int vibrato,
                                                    float elasticity) {
    const int kicks = KickCount(duration, vibrato);
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(kicks);
    for (int i = 0; i < kicks - 1; ++i) {
        const float fade = static_cast<float>(kicks - i) / kicks;
        // Even kicks go outward and odd ones back. With 5 kicks and elasticity 0.5 the factors are
        // 1, -0.4, 0.6, -0.2, then the zero added below.
        offsets.push_back(punch * (i % 2 == 0 ? fade : -fade * back));
    }
    offsets.push_back({});
    return offsets;
}

void VibrationTweener::Capture(TweenRandom& random) {
    _start = _getter();
    _offsets = _plan(random);
    // A plan may return anything, and ApplyFraction's size() - 1 would wrap around on an empty
    // list.
    if (_offsets.empty() || !(_offsets.back() == Vector3{})) _offsets.push_back({});
}

void VibrationTweener::ApplyFraction(float eased, int /*increments*/) {
    // Overshooting eases would run off the path; a shake has nothing to increment.
    const float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(_offsets.size());
    // With 4 offsets, 0.625 gives 2.5: slice 2, halfway from offset 1 to offset 2. At 1 the result
    // is 4, past the end, so the cap keeps slice 3 and the blend reaches its full end.
    const std::size_t slice = std::min(static_cast<std::size_t>(along), _offsets.size() - 1);
    const Vector3 from = slice == 0 ? Vector3{} : _offsets[slice - 1];
    const Vector3 offset = Vector3::Lerp(from, _offsets[slice], along - static_cast<float>(slice));
    Vector3 v = _start + offset;
    if (_snapping) v = value::Snap(v);
    _setter(v);
}

}  // namespace engine::tween

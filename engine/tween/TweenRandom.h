#pragma once

#include <cstdint>

#include "engine/util/SeededRandom.h"

namespace engine::tween {

// The seedable generator shakes draw from: the engine's seeded random, so the same seed gives
// the same shakes on every build.
class TweenRandom {
public:
    static constexpr std::int32_t DefaultSeed = 20250101;

    explicit TweenRandom(std::int32_t seed = DefaultSeed) : _random(seed) {}

    void Seed(std::int32_t seed) { _random = SeededRandom(seed); }
    // Uniform in [0, 1).
    double Next() { return _random.NextDouble(); }
    // Uniform in [min, max).
    float Range(float min, float max) { return min + static_cast<float>(Next()) * (max - min); }

private:
    SeededRandom _random;
};

}  // namespace engine::tween

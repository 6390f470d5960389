#pragma once

#include <cstdint>

namespace engine::tween {

// The seedable generator shakes draw from. Kept private to the tween layer so it can give way
// to the engine's shared random later; the same seed gives the same shakes on every build.
class TweenRandom {
public:
    static constexpr std::uint64_t DefaultSeed = 0x5eed'7a11'c0de'f00dULL;

    explicit TweenRandom(std::uint64_t seed = DefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed) { _state = seed; }
    // Uniform in [0, 1).
    double Next();
    // Uniform in [min, max).
    float Range(float min, float max);

private:
    std::uint64_t _state = DefaultSeed;
};

}  // namespace engine::tween

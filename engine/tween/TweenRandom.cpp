#include "engine/tween/TweenRandom.h"

namespace engine::tween {

double TweenRandom::Next() {
    // splitmix64: tiny, fast, and good enough for visual jitter.
    std::uint64_t z = (_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

float TweenRandom::Range(float min, float max) {
    return min + static_cast<float>(Next()) * (max - min);
}

}  // namespace engine::tween

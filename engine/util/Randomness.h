#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/util/SeededRandom.h"

namespace engine {

// The shared source of randomness for gameplay draws. It is seeded from the clock at start-up;
// a test or the --seed flag seeds it to make a run repeatable, and Reset goes back to a fresh
// clock seed.
class Randomness {
public:
    // Replaces the shared source with SeededRandom(seed); keys and GUIDs then come from it too.
    static void Seed(std::int32_t seed);
    // A new clock-seeded source; keys and GUIDs come from the system's entropy again.
    static void Reset();
    // The seed of the current shared source.
    static std::int32_t CurrentSeed();
    static SeededRandom& Shared();

    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends reachable; the ends may come in either order.
    static float Range(float min, float max);
    // [0, 1).
    static double Value();
    // A point inside the circle of radius 1 at the origin, uniform over its area.
    static Vector2 InsideUnitCircle();
    // 128 random bits. Unseeded they come from the system's entropy, because identifiers made on
    // different devices must not collide the way 31-bit clock seeds would.
    static std::array<std::uint8_t, 16> Key128();
};

}  // namespace engine

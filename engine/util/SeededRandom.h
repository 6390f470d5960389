#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace engine {

// A subtractive generator that gives the same sequence for a seed on every build, platform and
// standard library, so seeded draws (daily puzzles, shuffles) agree across devices.
class SeededRandom {
public:
    static constexpr std::int32_t Modulus = 2147483647;

    explicit SeededRandom(std::int32_t seed);

    // A raw draw in [0, Modulus - 1].
    std::int32_t Next();
    // [0, maxExclusive); 0 when maxExclusive is 0. Throws std::invalid_argument when negative.
    std::int32_t Next(std::int32_t maxExclusive);
    // [minInclusive, maxExclusive); minInclusive when they are equal. Throws std::invalid_argument
    // when min > max.
    std::int32_t Next(std::int32_t minInclusive, std::int32_t maxExclusive);
    // [0, 1).
    double NextDouble();
    // Each byte is one draw modulo 256.
    void NextBytes(std::span<std::uint8_t> bytes);

private:
    std::int32_t Sample();

    std::array<std::int32_t, 56> _state{};
    int _next = 0;
    int _nextPrime = 21;
};

}  // namespace engine

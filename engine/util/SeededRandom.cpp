/*
 * Fills a 55-entry table from the seed, then makes each draw by subtracting two entries and
 * storing the result back. Next and NextDouble advance the table one step per call, NextBytes one
 * step per byte. Changing any constant, index or step order changes the sequence of existing
 * seeds.
 */
#include "engine/util/SeededRandom.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::int32_t SeedBase = 161803398;

// Int32 subtraction with two's-complement wrap, without signed overflow.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    // INT32_MIN has no positive counterpart, so Modulus stands in. The sign is dropped: seeds 5
    // and -5 give the same sequence.
    const std::int32_t magnitude = seed == INT32_MIN ? Modulus : (seed < 0 ? -seed : seed);
    std::int32_t mj = SeedBase - magnitude;
    _state[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 to 54 reaches slots 1 to 54 once each, in the order
        // 21, 42, 8 and so on.
        const int ii = (21 * i) % 55;
        _state[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk += Modulus;
        mj = _state[ii];
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i < 56; ++i) {
            // The partner slot is 31 ahead, wrapping within 1 to 55: i = 1 reads slot 32, i = 25
            // reads slot 1.
            _state[i] = WrapSub(_state[i], _state[1 + (i + 30) % 55]);
            if (_state[i] < 0) _state[i] += Modulus;
        }
    }
    _next = 0;
    _nextPrime = 21;
}

std::int32_t SeededRandom::Sample() {
    // Both indexes cycle through 1 to 55; slot 0 is never used.
    if (++_next >= 56) _next = 1;
    if (++_nextPrime >= 56) _nextPrime = 1;
    std::int32_t r = WrapSub(_state[_next], _state[_nextPrime]);
    // Keeps the draw below Modulus, as the ranges of the public methods require.
    if (r == Modulus) --r;
    if (r < 0) r += Modulus;
    _state[_next] = r;
    return r;
}

std::int32_t SeededRandom::Next() {
    return Sample();
}

std::int32_t SeededRandom::Next(std::int32_t maxExclusive) {
    if (maxExclusive < 0)
        throw std::invalid_argument("SeededRandom::Next: maxExclusive must not be negative");
    // Keep the order of the factors: regrouping can alter the last bit and so the floored result.
    return static_cast<std::int32_t>(std::floor(Sample() * (1.0 / Modulus) * maxExclusive));
}

std::int32_t SeededRandom::Next(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (minInclusive > maxExclusive)
        throw std::invalid_argument("SeededRandom::Next: minInclusive must not exceed maxExclusive");
    // The width can exceed int32 (INT32_MIN..INT32_MAX), so it is taken in int64.
    const std::int64_t range = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    const auto offset =
        static_cast<std::int64_t>(std::floor(Sample() * (1.0 / Modulus) * static_cast<double>(range)));
    return static_cast<std::int32_t>(minInclusive + offset);
}

double SeededRandom::NextDouble() {
    return Sample() * (1.0 / Modulus);
}

void SeededRandom::NextBytes(std::span<std::uint8_t> bytes) {
    for (auto& b : bytes) b = static_cast<std::uint8_t>(Sample() % 256);
}

}  // namespace engine

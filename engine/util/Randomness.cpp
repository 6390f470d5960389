/*
 * Keeps one process-wide generator and takes the gameplay draws from it. Range, Value,
 * InsideUnitCircle and the fallback path of Key128 advance the same sequence, so adding, dropping
 * or reordering a draw changes the results that follow it for a given seed. Seed and Reset replace
 * generator, seed and flag together, so CurrentSeed matches the active source.
 */
#include "engine/util/Randomness.h"

#include <chrono>
#include <exception>
#include <optional>
#include <random>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct SharedState {
    std::int32_t seed;
    SeededRandom source;
    bool seeded;  // by Seed, rather than from the clock
};

std::int32_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto bits = static_cast<std::uint64_t>(now);
    // XORs the high half into the low one, so both halves of the clock count affect the seed.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits ^ (bits >> 32)));
}

// The optional is filled on first use, so callers may dereference the result without a check.
std::optional<SharedState>& State() {
    static std::optional<SharedState> state;
    if (!state) {
        const std::int32_t seed = ClockSeed();
        state.emplace(SharedState{seed, SeededRandom(seed), false});
    }
    return state;
}

}  // namespace

void Randomness::Seed(std::int32_t seed) {
    State().emplace(SharedState{seed, SeededRandom(seed), true});
}

void Randomness::Reset() {
    const std::int32_t seed = ClockSeed();
    State().emplace(SharedState{seed, SeededRandom(seed), false});
}

std::int32_t Randomness::CurrentSeed() {
    return State()->seed;
}

SeededRandom& Randomness::Shared() {
    return State()->source;
}

int Randomness::Range(int minInclusive, int maxExclusive) {
    // Returning here avoids the exception Next throws when min exceeds max; an empty range also
    // uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    return Shared().Next(minInclusive, maxExclusive);
}

float Randomness::Range(float min, float max) {
    // NextDouble never reaches 1, so the top end is reached through the float rounding of values
    // just below it; taking the draw in double keeps the spread even.
    return static_cast<float>(min + (static_cast<double>(max) - min) * Shared().NextDouble());
}

double Randomness::Value() {
    return Shared().NextDouble();
}

Vector2 Randomness::InsideUnitCircle() {
    // Rejection from the square keeps the spread uniform without trigonometry.
    for (;;) {
        const double x = 2.0 * Shared().NextDouble() - 1.0;
        const double y = 2.0 * Shared().NextDouble() - 1.0;
        // About 79% of the points (pi/4) pass, so a call takes two draws per attempt and has no
        // fixed draw count.
        if (x * x + y * y <= 1.0) return {static_cast<float>(x), static_cast<float>(y)};
    }
}

std::array<std::uint8_t, 16> Randomness::Key128() {
    std::array<std::uint8_t, 16> key{};
    if (!State()->seeded) {
        try {
            std::random_device entropy;
            for (std::size_t i = 0; i < key.size(); i += 4) {
                const std::uint32_t word = entropy();
                // Shifting takes the low byte first whatever the machine's byte order.
                for (std::size_t b = 0; b < 4; ++b) key[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
            }
            return key;
        } catch (const std::exception& e) {
            Log::Warning(std::string("Randomness: no system entropy (") + e.what() +
                         "); keys come from the clock-seeded source");
        }
    }
    // Refills all 16 bytes, so nothing stays from an entropy read that failed part way.
    Shared().NextBytes(key);
    return key;
}

}  // namespace engine

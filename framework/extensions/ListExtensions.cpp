/*
 * Builds the generator behind the seeded shuffles: any seed but -1 gives a repeatable sequence.
 */
#include "framework/extensions/ListExtensions.h"

#include <chrono>

namespace framework {

engine::SeededRandom ListExtensions::MakeRandom(std::int32_t seed) {
    if (seed != -1) return engine::SeededRandom(seed);
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Folds the clock's high half into its low half so both influence the 32-bit seed.
    return engine::SeededRandom(static_cast<std::int32_t>(static_cast<std::uint32_t>(now ^ (now >> 32))));
}

}  // namespace framework

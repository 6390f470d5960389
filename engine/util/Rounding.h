#pragma once

#include <cstdint>

namespace engine {

// Round half to even (banker's rounding), the rule the game's numbers were tuned with.
class Rounding {
public:
    static double HalfEven(double value);
    // To a number of decimals (0-15) by scaling with 10^decimals, so a value like 2.675 that is
    // stored just below its tie rounds down. Throws std::out_of_range for other decimals.
    static double HalfEven(double value, int decimals);
    // Saturates at the int32 range; NaN gives 0.
    static std::int32_t HalfEvenToInt(double value);
};

}  // namespace engine

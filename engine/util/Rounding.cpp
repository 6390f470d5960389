/*
 * Rounds ties to the even neighbour; the other two forms scale or clamp around the one-argument
 * HalfEven.
 */
#include "engine/util/Rounding.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

double Rounding::HalfEven(double value) {
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5) return down;
    if (diff > 0.5) return down + 1.0;
    // A tie: 2.5 has down 2 and stays 2, 3.5 has down 3 and gives 4, -2.5 has down -3 and gives
    // -2.
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

double Rounding::HalfEven(double value, int decimals) {
    if (decimals < 0 || decimals > 15)
        throw std::out_of_range("Rounding::HalfEven: decimals must be 0-15, not " + std::to_string(decimals));
    // Past 1e16 every double is already an integer.
    if (std::fabs(value) >= 1e16) return value;
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double scale = Powers[decimals];
    // 0.125 to 2 decimals becomes 12.5, rounds to 12 and gives 0.12.
    return HalfEven(value * scale) / scale;
}

std::int32_t Rounding::HalfEvenToInt(double value) {
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    const double r = HalfEven(value);
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(r);
}

}  // namespace engine

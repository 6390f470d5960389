/*
 * Converts fractional units to ticks and ticks to text. The From functions differ only in the unit
 * size and the name they hand to FromUnits, which does the rounding and the range check.
 */
#include "engine/util/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit, const char* what) {
    // Ties round away from zero, so 0.5 tick gives 1 and -0.5 gives -1. The product is a double,
    // so past 2^53 ticks (about 28 years) not every tick can be hit.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or past it (or NaN) does not fit.
    if (!(std::fabs(ticks) < 9223372036854775808.0))
        throw std::overflow_error(std::string("TimeSpan::") + what + ": value out of range");
    // The check above keeps this cast defined; being symmetric, it also rejects exactly -2^63.
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay, "FromDays");
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour, "FromHours");
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute, "FromMinutes");
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond, "FromSeconds");
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond, "FromMilliseconds");
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned so that the most negative span has one too.
    const bool negative = _ticks < 0;
    // For -1 tick the cast gives 2^64 - 1, and 0 minus that wraps to 1.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    const std::uint64_t days = magnitude / TicksPerDay;
    const std::uint64_t rest = magnitude % TicksPerDay;
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%s", negative ? "-" : "");
    // n is the running write offset. The longest text, for the most negative span, has 26
    // characters, so the buffer is never filled.
    if (days != 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02d:%02d:%02d", static_cast<int>(rest / TicksPerHour),
                       static_cast<int>(rest / TicksPerMinute % 60),
                       static_cast<int>(rest / TicksPerSecond % 60));
    // Seven digits because a tick is 100 ns: 1.5 seconds leaves 5,000,000 ticks and prints
    // 00:00:01.5000000.
    if (const auto fraction = rest % TicksPerSecond; fraction != 0)
        std::snprintf(buffer + n, sizeof buffer - n, ".%07d", static_cast<int>(fraction));
    return buffer;
}

}  // namespace engine

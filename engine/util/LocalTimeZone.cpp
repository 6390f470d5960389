#include "engine/util/LocalTimeZone.h"

#include <ctime>

namespace engine {

namespace {

std::optional<TimeSpan> s_fixedOffset;

TimeSpan SystemOffsetAt(DateTime utc) {
    std::int64_t seconds = (utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if ((utc.Ticks() - DateTime::UnixEpochTicks) % TimeSpan::TicksPerSecond < 0) --seconds;
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // No zone data for that instant: treat the device as UTC rather than fail a date display.
    if (localtime_r(&t, &local) == nullptr) return TimeSpan();
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

// The instant local - offset, kept inside the DateTime range for the zone lookup.
DateTime Shift(DateTime local, TimeSpan offset) {
    std::int64_t ticks = local.Ticks() - offset.Ticks();
    if (ticks < 0) ticks = 0;
    if (ticks > DateTime::MaxTicks) ticks = DateTime::MaxTicks;
    return DateTime(ticks);
}

}  // namespace

TimeSpan LocalTimeZone::OffsetAt(DateTime utc) {
    return s_fixedOffset ? *s_fixedOffset : SystemOffsetAt(utc);
}

TimeSpan LocalTimeZone::OffsetForLocal(DateTime local) {
    if (s_fixedOffset) return *s_fixedOffset;
    // The offsets a day either side bracket any change near this time (zones change at most
    // twice a year); an offset fits when the instant it gives maps back to it.
    const TimeSpan before = SystemOffsetAt(Shift(local, TimeSpan::FromDays(1)));
    const TimeSpan after = SystemOffsetAt(Shift(local, TimeSpan::FromDays(-1)));
    const bool beforeFits = SystemOffsetAt(Shift(local, before)) == before;
    const bool afterFits = SystemOffsetAt(Shift(local, after)) == after;
    if (beforeFits != afterFits) return beforeFits ? before : after;
    // Repeated or skipped: standard time, the smaller offset.
    return before < after ? before : after;
}

void LocalTimeZone::SetFixedOffset(TimeSpan offset) {
    s_fixedOffset = offset;
}

std::optional<TimeSpan> LocalTimeZone::FixedOffset() {
    return s_fixedOffset;
}

void LocalTimeZone::Reset() {
    s_fixedOffset.reset();
}

}  // namespace engine

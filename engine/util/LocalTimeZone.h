#pragma once

#include <optional>

#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"

namespace engine {

// The device's time zone: the system's (TZ and the zone database, summer time included) unless a
// test or a headless run fixes an offset.
class LocalTimeZone {
public:
    // Local minus UTC at that UTC instant (the kind of the argument is ignored).
    static TimeSpan OffsetAt(DateTime utc);
    // The offset that applies to a local wall time. A time that occurs twice when clocks go back,
    // or is skipped when they go forward, takes standard time (the smaller of the two offsets).
    static TimeSpan OffsetForLocal(DateTime local);

    // Replaces the system zone with a fixed offset (no summer time) until Reset.
    static void SetFixedOffset(TimeSpan offset);
    static std::optional<TimeSpan> FixedOffset();
    // Back to the system zone.
    static void Reset();
};

}  // namespace engine

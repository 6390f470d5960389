#pragma once

#include <optional>

#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"

namespace engine {

// The calendar clock. It reads the system clock unless Set fixed it: then "now" starts at the
// given instant and advances with the engine's real time (never the scaled time), so a stepped
// run reads the same times on every run. With no engine running the fixed instant is returned as
// it is; an engine that was not running at Set counts from its own start.
class WallClock {
public:
    // Utc.
    static DateTime UtcNow();
    // Local, through LocalTimeZone.
    static DateTime Now();
    // Local minus UTC now.
    static TimeSpan LocalOffset();

    // A Local time is converted; Unspecified is taken as UTC.
    static void Set(DateTime utc);
    // Back to the system clock.
    static void Reset();
    static bool IsSet();
};

}  // namespace engine

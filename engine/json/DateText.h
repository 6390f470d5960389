#pragma once

#include <string>
#include <string_view>

#include "engine/util/DateTime.h"

namespace engine::json {

// How the typed layer spells DateTime members. The engine's own text keeps every tick and the
// kind: "2025-03-07T09:05:03.1234567Z" for UTC, "+01:00" after the time for local, nothing for
// unspecified (trailing zeros of the fraction dropped). The game installs its own date text over
// it, so typed records and free-form documents store dates alike; Reset goes back to the engine's.
class DateText {
public:
    using WriteFunction = std::string (*)(DateTime value);
    // Throws (any std::exception) for text it cannot read.
    using ReadFunction = DateTime (*)(std::string_view text);

    static void Install(WriteFunction write, ReadFunction read);
    static void Reset();

    static std::string Write(DateTime value);
    // Throws JsonError (Data) for text the installed form cannot read.
    static DateTime Read(std::string_view text);

    static std::string WriteRoundTrip(DateTime value);
    static DateTime ReadRoundTrip(std::string_view text);
};

}  // namespace engine::json

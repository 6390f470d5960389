#pragma once

#include <string>
#include <string_view>

#include "engine/util/DateTime.h"

namespace framework {

// The text of every date the game stores or exchanges as text: "2025-03-07T09:05:03.12Z", the
// fraction cut to milliseconds with its trailing zeros dropped, and no point when it is zero.
// The calendar is always Gregorian.
class DateTimeParser {
public:
    static constexpr std::string_view Format = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'FFF'Z'";

    // Reads a fraction of any length (cut to three digits, not rounded). A "Z" or an offset gives
    // the instant in UTC; a text without a zone keeps its fields. Throws engine::FormatError for
    // text that is not a date and time.
    static engine::DateTime From(std::string_view time);
    // The value's fields as they are, with no zone conversion: writers pass UTC values.
    static std::string To(engine::DateTime time);

    // Typed JSON records then store DateTime members in this text too (a local time is turned
    // into UTC first). Undone by StaticState::ResetAll.
    static void UseForTypedJson();
};

}  // namespace framework

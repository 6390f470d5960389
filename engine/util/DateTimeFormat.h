#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/util/DateTime.h"
#include "engine/util/MonthNames.h"

namespace engine {

// Custom date patterns and the general text.
//
// Pattern letters: yyyy (yy, y: the year in the century), MM / M, MMMM (month name), dd / d,
// HH / H, hh / h with tt (AM/PM), mm / m, ss / s, f..fffffff (fraction digits), F..FFFFFFF
// (fraction with trailing zeros dropped, and a '.' just before it too when nothing is left).
// 'quoted' and "quoted" text and \x are literal, as is any other character. MMM, ddd, z, K and g
// are not supported and raise FormatError, as does an unclosed quote.
class DateTimeFormat {
public:
    static std::string Format(DateTime value, std::string_view pattern,
                              const MonthNames& months = MonthNames::Invariant());
    // Reads text that follows the pattern exactly (the whole text); empty when it does not, or
    // when the fields make no valid date. A pattern without a year takes the current local year.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern,
                                              DateTimeKind kind = DateTimeKind::Unspecified,
                                              const MonthNames& months = MonthNames::Invariant());

    // "MM/dd/yyyy HH:mm:ss".
    static std::string ToGeneral(DateTime value);
    // Reads the general text (also M/d/yyyy, an optional time with fractions and AM/PM) and ISO 8601
    // dates and times ("yyyy-MM-dd", 'T' or a space, fractions of any length, 'Z' or an offset).
    // A time with 'Z' or an offset gives that instant as Utc; otherwise the kind is Unspecified.
    // Surrounding white space is ignored; anything unreadable gives empty.
    static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace engine

/*
 * Turns dates into JSON text and back through one process-wide pair of functions, which is the
 * engine's round-trip pair until another is installed. Write and Read look the pair up on each
 * call, so a replacement takes effect from the next date on. Only Read translates exceptions;
 * those of the write function pass through unchanged.
 */
#include "engine/json/DateText.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "engine/json/JsonError.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/LocalTimeZone.h"

namespace engine::json {
namespace {

struct Form {
    DateText::WriteFunction write = &DateText::WriteRoundTrip;
    DateText::ReadFunction read = &DateText::ReadRoundTrip;
};

// A function-local static is built on first use, so dates work even while other static objects are
// still being constructed.
Form& Installed() {
    static Form form;
    return form;
}

}  // namespace

void DateText::Install(WriteFunction write, ReadFunction read) {
    Installed() = Form{write, read};
}

void DateText::Reset() {
    Installed() = Form{};
}

std::string DateText::Write(DateTime value) {
    return Installed().write(value);
}

// JsonError is a std::exception too, so one thrown by the installed reader is wrapped as well, its
// message ending up in the parentheses.
DateTime DateText::Read(std::string_view text) {
    try {
        return Installed().read(text);
    } catch (const std::exception& error) {
        throw JsonError::Data("expected a date, got \"" + std::string(text.substr(0, 40)) + "\" (" +
                              error.what() + ")");
    }
}

std::string DateText::WriteRoundTrip(DateTime value) {
    std::string text = DateTimeFormat::Format(value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'FFFFFFF");
    switch (value.Kind()) {
        case DateTimeKind::Utc:
            text += 'Z';
            break;
        case DateTimeKind::Local: {
            const auto minutes =
                static_cast<int>(LocalTimeZone::OffsetForLocal(value).Ticks() / TimeSpan::TicksPerMinute);
            char zone[16];
            // The sign is printed apart from the digits because the hours can lose it: -30 minutes
            // is 0 hours, yet gives "-00:30".
            std::snprintf(zone, sizeof zone, "%c%02d:%02d", minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                          std::abs(minutes) % 60);
            text += zone;
            break;
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return text;
}

DateTime DateText::ReadRoundTrip(std::string_view text) {
    std::optional<DateTime> parsed = DateTimeFormat::Parse(text);
    if (!parsed) throw std::invalid_argument("not a date and time");
    // Parse gives the instant of a text with a zone as UTC; an offset other than "Z" was written
    // for a local time, so it comes back local.
    const std::size_t time = text.find('T');
    // The search starts at the 'T' because the hyphens of the date itself would otherwise pass for
    // an offset.
    const bool offset =
        time != std::string_view::npos && text.find_first_of("+-", time) != std::string_view::npos;
    return offset ? parsed->ToLocalTime() : *parsed;
}

}  // namespace engine::json

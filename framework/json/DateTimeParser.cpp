/*
 * Converts date texts to engine::DateTime and back, and hooks both directions into the typed JSON
 * layer. Reading first evens out the fraction before a "Z" and then hands the text to the engine's
 * parser; writing formats the fields with one fixed pattern. Only the JSON hook turns local times
 * into UTC, so direct callers of To must do that themselves.
 */
#include "framework/json/DateTimeParser.h"

#include <optional>

#include "engine/json/DateText.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/FormatError.h"
#include "framework/core/StaticState.h"

namespace framework {
namespace {

// Brings any fraction before the "Z" to exactly three digits, and gives a time without one
// ".000", so that every text the game ever wrote reads the same way.
std::string Normalised(std::string_view time) {
    const std::size_t t = time.find('T');
    if (t == std::string_view::npos) return std::string(time);
    const std::size_t point = time.find('.', t);
    if (point == std::string_view::npos) {
        const std::size_t z = time.find('Z', t);
        if (z == std::string_view::npos) return std::string(time);
        return std::string(time.substr(0, z)) + ".000Z";
    }
    const std::size_t z = time.find('Z', point);
    if (z == std::string_view::npos) return std::string(time);
    std::string fraction(time.substr(point + 1, z - point - 1));
    // One resize both pads and cuts: ".5Z" becomes ".500Z" and ".1234567Z" becomes ".123Z".
    fraction.resize(3, '0');
    return std::string(time.substr(0, point)) + "." + fraction + "Z";
}

std::string ToUtcText(engine::DateTime time) {
    return DateTimeParser::To(time.Kind() == engine::DateTimeKind::Local ? time.ToUniversalTime() : time);
}

}  // namespace

engine::DateTime DateTimeParser::From(std::string_view time) {
    std::optional<engine::DateTime> parsed = engine::DateTimeFormat::Parse(Normalised(time));
    if (!parsed)
        throw engine::FormatError("\"" + std::string(time.substr(0, 64)) + "\" is not a date and time");
    return *parsed;
}

std::string DateTimeParser::To(engine::DateTime time) {
    return engine::DateTimeFormat::Format(time, Format);
}

void DateTimeParser::UseForTypedJson() {
    // The reset is registered on the first call only, but Install below runs on each call, so
    // calling this again after a reset puts the converters back.
    static const bool registered = [] {
        StaticState::Register([] { engine::json::DateText::Reset(); });
        return true;
    }();
    (void)registered;
    engine::json::DateText::Install(&ToUtcText, &DateTimeParser::From);
}

}  // namespace framework

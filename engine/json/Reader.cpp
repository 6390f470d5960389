/*
 * Reads single JSON values into C++ numbers, booleans and text, accepting some looser spellings
 * such as numbers held in strings. Integers of different JSON types meet in one 64-bit signed
 * value, which is then checked against the caller's range. What cannot be converted ends in a data
 * error that quotes the value, shortened by Describe. These errors carry no path here.
 */
#include "engine/json/Reader.h"

#include <charconv>
#include <cmath>

namespace engine::json {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// from_chars takes no leading '+'; "+-1" must stay refused.
std::string_view WithoutPlus(std::string_view text) {
    // A lone "+" is kept, so that from_chars refuses it rather than being handed an empty text.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

// A whole string parsed as a double, or nothing.
std::optional<double> ParseDouble(std::string_view text) {
    text = WithoutPlus(Trimmed(text));
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses trailing characters, as in "12abc". from_chars does accept "inf" and
    // "nan", so the result need not be finite, while "1e999" is an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::string RangeText(std::int64_t min, std::int64_t max) {
    return "out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
}

// Takes 3.0 as 3 and refuses 3.5, infinity and NaN. It only makes sure the cast to 64 bits is
// defined: min and max serve the message, and the caller still has to compare the result with
// them.
std::int64_t Checked(const Value& value, double number, std::int64_t min, std::int64_t max) {
    if (!std::isfinite(number) || number != std::trunc(number)) Reader::Fail("a whole number", value);
    // 2^63 is exact as a double; every double below it converts exactly.
    if (number < -9223372036854775808.0 || number >= 9223372036854775808.0) {
        throw JsonError::Data(Reader::Describe(value) + " is " + RangeText(min, max));
    }
    return static_cast<std::int64_t>(number);
}

}  // namespace

std::int64_t Reader::ReadInt64(const Value& value, std::int64_t min, std::int64_t max) {
    std::int64_t number = 0;
    bool inRange = true;
    switch (value.type()) {
        case Value::value_t::number_integer:
            number = value.get<std::int64_t>();
            break;
        case Value::value_t::number_unsigned: {
            auto unsignedNumber = value.get<std::uint64_t>();
            // Decided before the cast, which would turn 2^63 into a negative number that a wide
            // enough range would accept.
            inRange = unsignedNumber <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            number = static_cast<std::int64_t>(unsignedNumber);
            break;
        }
        case Value::value_t::number_float:
            number = Checked(value, value.get<double>(), min, max);
            break;
        case Value::value_t::string: {
            std::string_view text = WithoutPlus(Trimmed(value.get_ref<const std::string&>()));
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            bool whole = !text.empty() && end == text.data() + text.size();
            // An all-digit text too big for 64 bits is consumed to its end but reported out of
            // range, so it gets the range message. "1e3" stops at the 'e' instead and goes on to
            // the double parser. Plain digits never take that detour, so values above 2^53 stay
            // exact.
            if (whole && error == std::errc::result_out_of_range) {
                inRange = false;
            } else if (!whole || error != std::errc()) {
                // "3.0" and "1e3" spell whole numbers too.
                std::optional<double> parsed = ParseDouble(text);
                if (!parsed) Fail("an integer", value);
                number = Checked(value, *parsed, min, max);
            }
            break;
        }
        default:
            Fail("an integer", value);
    }
    // The caller's own limits apply here whichever way the number came in: 300 for a range of 0 to
    // 255 gives "300 is out of range (0 to 255)".
    if (!inRange || number < min || number > max)
        throw JsonError::Data(Describe(value) + " is " + RangeText(min, max));
    return number;
}

double Reader::ReadDouble(const Value& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        if (std::optional<double> parsed = ParseDouble(value.get_ref<const std::string&>())) return *parsed;
    }
    Fail("a number", value);
}

// Finite values that would round to infinity are refused, but an infinity or NaN from ReadDouble
// passes through. 3.4028235e38 lies slightly above the largest float and still rounds down to it,
// while 1e39 fails.
float Reader::ReadFloat(const Value& value) {
    double number = ReadDouble(value);
    // Half a unit past the largest float is where rounding to a float gives infinity.
    const double overflow = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    if (std::isfinite(number) && std::fabs(number) >= overflow) {
        throw JsonError::Data(Describe(value) + " is out of range for a float");
    }
    return static_cast<float>(number);
}

// Any nonzero integer is true. Floating-point numbers and numeric strings such as "1" are refused,
// as is null.
bool Reader::ReadBool(const Value& value) {
    switch (value.type()) {
        case Value::value_t::boolean:
            return value.get<bool>();
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
            return value.get<std::int64_t>() != 0;
        case Value::value_t::string: {
            std::string_view text = Trimmed(value.get_ref<const std::string&>());
            if (SameIgnoringCase(text, "true")) return true;
            if (SameIgnoringCase(text, "false")) return false;
            break;
        }
        default:
            break;
    }
    Fail("true or false", value);
}

// Null reads as an empty text, but numbers and booleans are not converted.
std::string Reader::ReadText(const Value& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    Fail("a text", value);
}

std::string Reader::Describe(const Value& value) {
    constexpr std::size_t limit = 40;
    // With its default handler dump throws on invalid UTF-8, which would replace the error being
    // reported; this one substitutes the bad bytes.
    std::string text = value.dump(-1, ' ', false, Value::error_handler_t::replace);
    if (text.size() > limit) {
        std::size_t cut = limit;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte character occupies
        // bytes 39 and 40, the cut moves from 40 to 39 and drops it whole.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a character
        text = text.substr(0, cut) + "...";
    }
    return text;
}

// Always throws; the readers above rely on that where they end without returning a value.
void Reader::Fail(std::string_view expected, const Value& got) {
    throw JsonError::Data("expected " + std::string(expected) + ", got " + Describe(got));
}

}  // namespace engine::json

/*
 * Turns integers and floating values into text by first making them a Decimal, a digit string with
 * a decimal scale, so that rounding and layout work on decimal digits alone. FormatDecimal then
 * reads the format: a letter with an optional precision goes to General, Fixed or the 'D' branch,
 * and other patterns go to Custom. Floating values are converted twice, to their exact digits for
 * rounding and to their shortest round-trip digits for plain 'G'. NaN and infinities return before
 * this, whatever the format.
 */
#include "engine/util/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/FormatError.h"

namespace engine {

namespace {

// A decimal number 0.d1d2d3... x 10^scale: digits without trailing zeros, empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Where the point falls in the digits: 1234.5 is "12345" with scale 4, and 0.05 is "5" with
    // scale -1.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }

    void StripTrailingZeros() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) scale = 0;
    }

    // Keeps `keep` significant digits, rounding half away from zero on what is cut.
    void RoundTo(int keep) {
        if (keep >= static_cast<int>(digits.size())) return;
        // The first digit lies more than one place below the last kept place, so the value is
        // under half a unit and becomes zero: 0.004 to one decimal has scale -2 and keep -1.
        if (keep < 0) {
            digits.clear();
            scale = 0;
            return;
        }
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            // A carry turns trailing nines into zeros, which are simply dropped: "1996" cut to 3
            // digits becomes "2". If all kept digits are nines, or none are kept, the result is
            // "1" one place higher, so 99.9 to 0 decimals goes from scale 2 to 3 and reads 100.
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') --i;
            if (i < 0) {
                digits = "1";
                ++scale;
            } else {
                ++digits[i];
                digits.resize(i + 1);
            }
        }
        StripTrailingZeros();
    }
};

Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    if (magnitude != 0) {
        d.digits = std::to_string(magnitude);
        d.scale = static_cast<int>(d.digits.size());
        d.StripTrailingZeros();
    }
    return d;
}

Decimal FromInteger(std::int64_t value) {
    // Negate in unsigned so that INT64_MIN has a magnitude too.
    const auto magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FromUnsigned(magnitude, value < 0);
}

// Reads to_chars scientific output "d[.ddd]e±x".
Decimal FromScientific(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    if (text[i] == '-') d.negative = true, ++i;
    const std::size_t e = text.find('e');
    for (; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    int exponent = 0;
    // from_chars accepts a '-' but not a '+', so only the plus is stepped over. "1.25e+02" gives
    // digits "125" and exponent 2, hence scale 3 because the point moves before the first digit.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    d.scale = exponent + 1;
    // Leading zeros appear only for zero itself.
    while (!d.digits.empty() && d.digits.front() == '0') d.digits.erase(0, 1);
    d.StripTrailingZeros();
    return d;
}

// Kept generic so that a float gets the fewest digits that identify it as a float: 0.1f gives "1",
// where widening it first would give 0.10000000149011612.
template <typename T>
Decimal Shortest(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, result.ptr - buffer));
}

// Every digit of the binary value (a double has at most 767 significant ones).
Decimal Exact(double value) {
    char buffer[800];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 770);
    return FromScientific(std::string_view(buffer, result.ptr - buffer));
}

constexpr int MaxPrecision = 100;

// "D", "F12", "G": a letter and an optional precision.
struct Standard {
    char letter;
    std::optional<int> precision;
};

// Nullopt for a custom pattern.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return std::nullopt;
    // Also keeps the precision to nine digits at most, so it can't overflow an int before the
    // limit is tested.
    if (format.size() > 10) return std::nullopt;
    int precision = 0;
    for (std::size_t i = 1; i < format.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(format[i]))) return std::nullopt;
        precision = precision * 10 + (format[i] - '0');
    }
    // Far more than any display needs, and it keeps a typo from asking for a gigabyte of zeros.
    if (precision > MaxPrecision)
        throw FormatError("number format \"" + std::string(format) + "\": precision above 100");
    return Standard{static_cast<char>(std::toupper(static_cast<unsigned char>(format[0]))),
                    format.size() > 1 ? std::optional<int>(precision) : std::nullopt};
}

[[noreturn]] void Unsupported(std::string_view format, std::string_view why) {
    throw FormatError("number format \"" + std::string(format) + "\": " + std::string(why));
}

// A comma goes in wherever the digits left to write are a multiple of three: 1234567 gets them
// before indexes 1 and 4.
std::string Grouped(const std::string& integerDigits) {
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(integerDigits[i]);
    }
    return out;
}

// The digits before the point, "0" when there are none.
std::string IntegerDigits(const Decimal& d) {
    if (d.scale <= 0) return "0";
    std::string s = d.digits.substr(0, d.scale);
    s.resize(d.scale, '0');
    return s;
}

// The first `decimals` digits after the point.
std::string DecimalDigits(const Decimal& d, int decimals) {
    std::string s;
    for (int i = 0; i < decimals; ++i) {
        // Below zero it falls in the zeros between the point and the first digit: 0.05 has scale
        // -1, so two decimals read indexes -1 and 0 and give "05".
        const int index = d.scale + i;
        s.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0');
    }
    return s;
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
    // scale + decimals is the count of significant digits to keep. The sign is chosen after this,
    // so -0.001 with two decimals prints "0.00" without a minus.
    d.RoundTo(d.scale + decimals);
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    const std::string integer = IntegerDigits(d);
    out += grouped ? Grouped(integer) : integer;
    if (decimals > 0) out += "." + DecimalDigits(d, decimals);
    return out;
}

// Plain digits up to maxDigits before the point, exponent form past them or below 1e-4.
std::string General(const Decimal& d, int maxDigits, bool showNegativeZero) {
    std::string out = d.negative && (showNegativeZero || !d.IsZero()) ? "-" : "";
    if (d.IsZero()) return out + "0";
    const int n = static_cast<int>(d.digits.size());
    if (d.scale > maxDigits || d.scale < -3) {
        out.push_back(d.digits[0]);
        if (n > 1) out += "." + d.digits.substr(1);
        const int exponent = d.scale - 1;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + buffer;
    }
    if (d.scale <= 0) return out + "0." + std::string(-d.scale, '0') + d.digits;
    out += IntegerDigits(d);
    if (n > d.scale) out += "." + d.digits.substr(d.scale);
    return out;
}

// One piece of a custom pattern: a digit placeholder ('0' or '#') or literal text.
struct Piece {
    char placeholder = 0;
    std::string literal;
};

// Works in three steps: split the pattern into pieces on each side of the point, round and trim
// the digits to what the placeholders allow, then write pieces and digits together. A second '.'
// and a ',' after the point are plain literals.
std::string Custom(Decimal d, std::string_view format) {
    std::vector<Piece> integerPart, decimalPart;
    bool seenPoint = false, grouping = false;
    auto literal = [&](std::string text) {
        auto& part = seenPoint ? decimalPart : integerPart;
        part.push_back({0, std::move(text)});
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '0' || c == '#') {
            (seenPoint ? decimalPart : integerPart).push_back({c, {}});
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c == ',' && !seenPoint) {
            const char next = i + 1 < format.size() ? format[i + 1] : '\0';
            if (next != '0' && next != '#') Unsupported(format, "a ',' that scales by 1000 is not supported");
            grouping = true;
        } else if (c == '\'' || c == '"') {
            const std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) Unsupported(format, "unclosed quote");
            literal(std::string(format.substr(i + 1, end - i - 1)));
            i = end;
        } else if (c == '\\') {
            if (i + 1 >= format.size()) Unsupported(format, "ends with a backslash");
            literal(std::string(1, format[++i]));
        } else if (c == ';' || c == '%') {
            Unsupported(format, std::string("'") + c + "' is not supported");
        } else if ((c == 'E' || c == 'e') && i + 1 < format.size() &&
                   (format[i + 1] == '0' || format[i + 1] == '+' || format[i + 1] == '-')) {
            Unsupported(format, "exponent notation is not supported");
        } else {
            literal(std::string(1, c));
        }
    }
    // '0' placeholders from the first one onwards give the minimum number of integer digits.
    int minInteger = 0, placeholders = 0;
    for (const auto& p : integerPart) {
        if (!p.placeholder) continue;
        ++placeholders;
        if (p.placeholder == '0' || minInteger > 0) ++minInteger;
    }
    int maxDecimals = 0, minDecimals = 0;
    for (const auto& p : decimalPart) {
        if (!p.placeholder) continue;
        ++maxDecimals;
        // Digits up to the last '0' are required and those after it optional: "0.0#" gives at
        // least 1 and at most 2.
        if (p.placeholder == '0') minDecimals = maxDecimals;
    }

    // Rounding comes before the digits are split so that a carry reaches the integer part: 9.96
    // with "0.0" gives "10.0".
    d.RoundTo(d.scale + maxDecimals);
    // Left empty below 1 rather than "0", so "#.##" shows 0.5 as ".5"; the '0' placeholders add
    // zeros where wanted.
    std::string integer = d.scale > 0 ? IntegerDigits(d) : "";
    if (static_cast<int>(integer.size()) < minInteger) integer.insert(0, minInteger - integer.size(), '0');
    std::string decimals = DecimalDigits(d, maxDecimals);
    while (static_cast<int>(decimals.size()) > minDecimals && decimals.back() == '0') decimals.pop_back();

    std::string out = d.negative && !d.IsZero() ? "-" : "";
    // Integer digits fill the placeholders from the right; the leftmost one takes any extra.
    const int total = static_cast<int>(integer.size());
    int next = 0;  // next digit of `integer` to write
    int seen = 0;  // placeholders passed
    auto writeDigit = [&](int index) {
        if (grouping && index > 0 && (total - index) % 3 == 0) out.push_back(',');
        out.push_back(integer[index]);
    };
    for (const auto& p : integerPart) {
        if (!p.placeholder) {
            out += p.literal;
            continue;
        }
        // For 123 with "0-0" the first placeholder writes up to index 2 and the second the last
        // digit, giving "12-3". With fewer digits than placeholders upTo starts at zero or below,
        // and the early ones write nothing.
        ++seen;
        // After this placeholder, placeholders - seen remain for the last digits.
        const int upTo = total - (placeholders - seen);
        while (next < upTo) writeDigit(next++);
    }
    // A pattern with no integer placeholders (".00") still shows the integer part.
    while (next < total) writeDigit(next++);
    if (!decimals.empty()) out.push_back('.');
    int decimalIndex = 0;
    // Literals are written even when the digits before them were trimmed: 1.5 with "0.##m" gives
    // "1.5m".
    for (const auto& p : decimalPart) {
        if (!p.placeholder)
            out += p.literal;
        else if (decimalIndex < static_cast<int>(decimals.size()))
            out.push_back(decimals[decimalIndex++]);
    }
    return out;
}

// Formats shared by integers and floating values once they are decimals.
std::string FormatDecimal(const Decimal& exact, std::string_view format, bool isInteger,
                          int defaultGeneralDigits, int customDigits, const Decimal* shortest) {
    const auto standard = format.empty() ? Standard{'G', std::nullopt} : ParseStandard(format);
    if (!standard) {
        Decimal d = exact;
        // Drops the binary tail before layout, so 2.675, stored slightly below that, gives "2.68"
        // with "0.00" but "2.67" with "F2", which rounds the exact digits.
        if (!isInteger) d.RoundTo(customDigits);
        return Custom(d, format);
    }
    switch (standard->letter) {
        case 'G':
        case 'R':
            if (standard->precision.value_or(0) > 0) {
                Decimal d = exact;
                d.RoundTo(*standard->precision);
                return General(d, *standard->precision, !isInteger);
            }
            // The limit is the number's own length, so integers never switch to exponent form
            // here.
            if (isInteger) return General(exact, static_cast<int>(exact.scale > 1 ? exact.scale : 1), false);
            // Reached only for floating values, so integer callers can pass a null shortest.
            return General(*shortest,
                           std::max(static_cast<int>(shortest->digits.size()), defaultGeneralDigits), true);
        case 'D': {
            if (!isInteger) Unsupported(format, "'D' is for integers only");
            std::string digits = IntegerDigits(exact);
            // Counts digits and not the sign: -42 with "D5" gives "-00042".
            const int width = standard->precision.value_or(1);
            if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
            return (exact.negative ? "-" : "") + digits;
        }
        case 'F':
            return Fixed(exact, standard->precision.value_or(2), false);
        case 'N':
            return Fixed(exact, standard->precision.value_or(2), true);
        default:
            Unsupported(format, "unknown format letter");
    }
}

template <typename T>
std::string FormatFloating(T value, std::string_view format, int generalDigits, int customDigits) {
    // These have no digits or exponent for FromScientific to read, so they must leave before the
    // conversion.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const Decimal shortest = Shortest(value);
    return FormatDecimal(Exact(static_cast<double>(value)), format, false, generalDigits, customDigits,
                         &shortest);
}

}  // namespace

std::string NumberFormat::Integer(std::int64_t value, std::string_view format) {
    return FormatDecimal(FromInteger(value), format, true, 0, 0, nullptr);
}

std::string NumberFormat::Unsigned(std::uint64_t value, std::string_view format) {
    return FormatDecimal(FromUnsigned(value, false), format, true, 0, 0, nullptr);
}

// Plain 'G' stays in positional form up to 17 digits before the point, so 1e16 prints in full and
// 1e17 as "1E+17"; custom patterns see 15 significant digits.
std::string NumberFormat::Double(double value, std::string_view format) {
    return FormatFloating(value, format, 17, 15);
}

std::string NumberFormat::Float(float value, std::string_view format) {
    return FormatFloating(value, format, 9, 7);
}

}  // namespace engine

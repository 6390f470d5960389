#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Numbers as text, invariant culture ('.' decimal point, ',' thousands).
//
// Formats: "" or "G" (integers plainly; floats as their shortest round-trip text, in exponent
// form past 17 digits for double or 9 for float, or below 0.0001), "Gn" (n significant digits),
// "D" / "Dn" (integers only: at least n digits), "F" / "Fn" (n decimals, 2 by default),
// "N" / "Nn" (as F with thousands separators), "R" (as G), or a custom pattern of '0' (a digit,
// zero-padded), '#' (a digit if any), '.', ',' (thousands separators) and literal text ('quoted',
// \x or any other character). Ties round away from zero on the exact value; custom patterns first
// take a double to 15 significant digits (float: 7), as the platform the game was tuned on did.
// A value that rounds to zero shows no sign (except -0 in G, which must read back as itself).
// An unsupported or malformed format raises FormatError.
class NumberFormat {
public:
    static std::string Integer(std::int64_t value, std::string_view format = {});
    static std::string Unsigned(std::uint64_t value, std::string_view format = {});
    static std::string Double(double value, std::string_view format = {});
    static std::string Float(float value, std::string_view format = {});
};

}  // namespace engine

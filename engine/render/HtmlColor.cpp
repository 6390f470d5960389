/*
 * Turns colour text into a Color and back. Text starting with # is read as hex digits and other
 * text is looked up in a table of names, ignoring case. TryParse does the work, Parse wraps it in
 * an optional, and ToHex writes a form that TryParse reads back, rounded to bytes.
 */
#include "engine/render/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine::render {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be in lower case, since the lookup compares them with lowered text. The array size
// has to match the number of rows: a spare entry would have an empty name.
constexpr std::array<NamedColor, 22> Names{{
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", Color::FromBytes(0, 0, 160)},
    {"lightblue", Color::FromBytes(173, 216, 230)},
    {"purple", Color::FromBytes(128, 0, 128)},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", Color::FromBytes(192, 192, 192)},
    {"grey", Color::FromBytes(128, 128, 128)},
    {"gray", Color::FromBytes(128, 128, 128)},
    {"black", {0, 0, 0, 1}},
    {"orange", Color::FromBytes(255, 165, 0)},
    {"brown", Color::FromBytes(165, 42, 42)},
    {"maroon", Color::FromBytes(128, 0, 0)},
    {"green", Color::FromBytes(0, 128, 0)},
    {"olive", Color::FromBytes(128, 128, 0)},
    {"navy", Color::FromBytes(0, 0, 128)},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool HtmlColor::TryParse(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower(text);
        // The lambda takes unsigned char because tolower is undefined for negative values other
        // than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        for (const auto& named : Names) {
            if (named.name == lower) {
                out = named.color;
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    std::array<int, 8> digits{};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        // out is assigned only after the last digit has passed, so a bad digit leaves it
        // untouched.
        if (digits[i] < 0) return false;
    }
    // Alpha starts at 255, which the forms with three or six digits leave in place.
    std::array<int, 4> bytes{0, 0, 0, 255};
    if (hex.size() <= 4) {
        // Multiplying by 17 doubles the digit: F gives 255 and 8 gives 136, the same as 88.
        for (std::size_t i = 0; i < hex.size(); ++i) bytes[i] = digits[i] * 17;
    } else {
        // FF8000 gives 255, 128 and 0, with alpha still 255.
        for (std::size_t i = 0; i < hex.size() / 2; ++i) bytes[i] = digits[2 * i] * 16 + digits[2 * i + 1];
    }
    out = Color::FromBytes(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                           static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
    return true;
}

std::optional<Color> HtmlColor::Parse(std::string_view text) {
    Color color;
    if (!TryParse(text, color)) return std::nullopt;
    return color;
}

std::string HtmlColor::ToHex(Color color) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Room for the #, eight digits and the terminator; the clamp in byte keeps each channel to two
    // digits.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return buffer;
}

}  // namespace engine::render

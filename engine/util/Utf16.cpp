/*
 * Decodes UTF-8 one code point at a time through a single decoder that both public functions
 * share, so Length agrees with the string FromUtf8 builds. Each Decode call advances pos by at
 * least one byte, so the loops end on any input.
 */
#include "engine/util/Utf16.h"

#include <cstdint>

namespace engine {

namespace {

// Decodes one code point at text[pos], advancing pos; returns U+FFFD for a malformed byte
// (overlong forms, surrogates and values past U+10FFFF included) and skips only that byte.
char32_t Decode(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    int extra;
    char32_t cp;
    char32_t minimum;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // minimum is the smallest code point that needs this length; C0 80 decodes to 0, below
        // 0x80, and is rejected as overlong.
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return Utf16::Replacement;
    }
    // pos + extra is the index of the last byte needed. A text ending in E2 82 gives two
    // replacements, one per byte.
    if (pos + extra >= text.size()) {
        ++pos;
        return Utf16::Replacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<std::uint8_t>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so C3 41 still yields the A after the replacement.
            ++pos;
            return Utf16::Replacement;
        }
        // Each step adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return Utf16::Replacement;
    }
    pos += extra + 1;
    return cp;
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough room: one to three bytes give one unit, four give two.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = Decode(utf8, pos);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::size_t Utf16::Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < utf8.size();) units += Decode(utf8, pos) >= 0x10000 ? 2 : 1;
    return units;
}

}  // namespace engine

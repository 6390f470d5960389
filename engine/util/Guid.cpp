/*
 * Converts 16 bytes to and from hyphenated hex text and makes random ones. Parse and ToString both
 * walk the bytes in order and ask HyphenAfter where the groups end, so the two agree on the layout
 * and text from ToString parses back to an equal value.
 */
#include "engine/util/Guid.h"

#include "engine/util/Randomness.h"

namespace engine {

namespace {

// Hyphens follow these byte counts.
constexpr bool HyphenAfter(std::size_t byteIndex) {
    return byteIndex == 3 || byteIndex == 5 || byteIndex == 7 || byteIndex == 9;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Guid Guid::NewGuid() {
    auto bytes = Randomness::Key128();
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // 32 hex digits plus 4 hyphens. Checking the length first keeps every text[pos] read below in
    // range.
    if (text.size() != 36) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexValue(text[pos]);
        const int low = HexValue(text[pos + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
        pos += 2;
        // pos moves past a hyphen only where one is due: after byte 3 it is 8, and text[8] must be
        // '-'.
        if (HyphenAfter(i) && text[pos++] != '-') return std::nullopt;
    }
    return Guid(bytes);
}

bool Guid::IsEmpty() const {
    for (auto b : _bytes)
        if (b != 0) return false;
    return true;
}

std::string Guid::ToString() const {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < _bytes.size(); ++i) {
        out.push_back(Hex[_bytes[i] >> 4]);
        out.push_back(Hex[_bytes[i] & 0xF]);
        if (HyphenAfter(i)) out.push_back('-');
    }
    return out;
}

}  // namespace engine

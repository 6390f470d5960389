/*
 * Turns bytes of uncertain encoding into well-formed UTF-8. DecodeToUtf8 picks the route by
 * byte-order mark: UTF-16 is rebuilt unit by unit, and everything else is checked as UTF-8 and
 * repaired only if the check fails. Checking and repairing share one sequence scanner, so they
 * agree on what is malformed. No state is kept between calls.
 */
#include "engine/files/TextEncoding.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Length of the well-formed UTF-8 sequence at text[i], or 0 with `bad` set to the length of the
// maximal ill-formed subpart (at least 1).
std::size_t SequenceAt(std::string_view text, std::size_t i, std::size_t& bad) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    std::size_t trail = 0;
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only encode values below 0x80, which take one
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
    } else if (lead == 0xE0) {
        // A second byte under A0 would spell a value below 0x800, which belongs in two bytes. The
        // F0 case does the same for values below 0x10000.
        trail = 2, low = 0xA0;
    } else if (lead == 0xED) {
        trail = 2, high = 0x9F;  // no surrogates
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        trail = 2;
    } else if (lead == 0xF0) {
        trail = 3, low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        trail = 3;
    } else if (lead == 0xF4) {
        trail = 3, high = 0x8F;  // nothing above U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k <= trail; ++k) {
        if (i + k >= text.size()) {
            bad = k;
            return 0;
        }
        auto byte = static_cast<unsigned char>(text[i + k]);
        if (byte < low || byte > high) {
            bad = k;
            return 0;
        }
        // Only the first trail byte has a narrowed range; later ones may be anything from 80 to
        // BF.
        low = 0x80, high = 0xBF;
    }
    return trail + 1;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t at) -> char32_t {
        auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t first = unit(i);
        if (first >= 0xD800 && first <= 0xDBFF) {
            // Both bytes of the second unit must exist before it is read.
            if (i + 3 < bytes.size()) {
                char32_t second = unit(i + 2);
                if (second >= 0xDC00 && second <= 0xDFFF) {
                    // Each surrogate carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    TextEncoding::AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                    // Together with the loop's own step this skips all four bytes of the pair.
                    // After an unpaired high surrogate only two are skipped, so the next unit is
                    // still read for itself.
                    i += 2;
                    continue;
                }
            }
            TextEncoding::AppendUtf8(out, Replacement);
        } else if (first >= 0xDC00 && first <= 0xDFFF) {
            TextEncoding::AppendUtf8(out, Replacement);
        } else {
            TextEncoding::AppendUtf8(out, first);
        }
    }
    if (i < bytes.size()) TextEncoding::AppendUtf8(out, Replacement);  // odd trailing byte
    return out;
}

}  // namespace

// Writes the shortest form: U+00E9 becomes C3 A9. The value is not checked, so callers must pass a
// code point up to 0x10FFFF that is not a surrogate.
void TextEncoding::AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool TextEncoding::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Eight ASCII bytes at a time: most data is plain ASCII.
        if (i + 8 <= text.size()) {
            std::uint64_t block;
            std::memcpy(&block, text.data() + i, 8);
            // The mask picks the top bit of each byte, which is clear in ASCII. It is the same for
            // all eight bytes, so byte order doesn't matter.
            if ((block & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        std::size_t bad = 0;
        std::size_t length = SequenceAt(text, i, bad);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string TextEncoding::ReplaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t bad = 0;
        std::size_t length = SequenceAt(text, i, bad);
        if (length == 0) {
            AppendUtf8(out, Replacement);
            // The scanner reports at least 1 here, so the loop always moves on.
            i += bad;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string TextEncoding::DecodeToUtf8(std::string_view bytes) {
    // FF and FE occur nowhere in well-formed UTF-8, so this test can't mistake valid UTF-8 for
    // UTF-16.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
        return DecodeUtf16(bytes.substr(2), true);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return IsValidUtf8(bytes) ? std::string(bytes) : ReplaceInvalidUtf8(bytes);
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to UTF-16 for the places that must count or hash text the way a UTF-16 platform does
// (stable hashes, text alignment widths).
class Utf16 {
public:
    static constexpr char16_t Replacement = u'\uFFFD';

    // Non-BMP characters become surrogate pairs; each byte of a malformed sequence becomes U+FFFD.
    static std::u16string FromUtf8(std::string_view utf8);
    // The number of UTF-16 code units FromUtf8 would give, without building the string.
    static std::size_t Length(std::string_view utf8);
};

}  // namespace engine

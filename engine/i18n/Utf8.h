#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::i18n {

// UTF-8 reading and writing, strict: overlong forms, surrogates and values past U+10FFFF are
// ill-formed.
class Utf8 {
public:
    // The code point starting at `pos`, which moves past it; on an ill-formed sequence nullopt,
    // and `pos` moves one byte so the caller can keep that byte as it is.
    static std::optional<char32_t> Decode(std::string_view text, std::size_t& pos);
    static void Append(std::string& out, char32_t codePoint);
    static bool IsValid(std::string_view text);
};

}  // namespace engine::i18n

#pragma once

#include <string>
#include <string_view>

namespace engine {

// Turns the bytes of text files and network bodies into valid UTF-8, so nothing above this layer
// ever meets a malformed sequence.
class TextEncoding {
public:
    // A UTF-8, UTF-16 LE or UTF-16 BE byte-order mark is detected and dropped; without one the bytes
    // are read as UTF-8. Malformed sequences (and unpaired UTF-16 surrogates) become U+FFFD.
    static std::string DecodeToUtf8(std::string_view bytes);

    static bool IsValidUtf8(std::string_view text);
    // Each maximal ill-formed subsequence becomes one U+FFFD, the way most decoders count them.
    static std::string ReplaceInvalidUtf8(std::string_view text);
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace engine

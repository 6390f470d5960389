#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A string hash that never changes between runs, builds or platforms (unlike std::hash), for
// seeds and buckets that must agree everywhere. Computed over UTF-16 code units.
class StableHash {
public:
    // h = 23, then h = 31 h + unit for each UTF-16 unit of the text, with 32-bit wrap.
    static std::int32_t Of(std::string_view utf8);
    static std::int32_t Of(std::u16string_view utf16);
};

}  // namespace engine

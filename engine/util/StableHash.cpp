#include "engine/util/StableHash.h"

#include "engine/util/Utf16.h"

namespace engine {

std::int32_t StableHash::Of(std::string_view utf8) {
    return Of(Utf16::FromUtf8(utf8));
}

std::int32_t StableHash::Of(std::u16string_view utf16) {
    // Unsigned arithmetic gives the wrap without signed overflow.
    std::uint32_t h = 23;
    for (char16_t unit : utf16) h = h * 31u + unit;
    return static_cast<std::int32_t>(h);
}

}  // namespace engine

/*
 * Converts platforms to display names and command-line text to platforms by scanning one shared
 * table.
 */
#include "engine/device/Platform.h"

#include <algorithm>
#include <cctype>

namespace engine::device {

std::string_view NameOf(Platform platform) {
    for (const auto& entry : PlatformNames) {
        if (entry.platform == platform) return entry.name;
    }
    return "Other";
}

std::optional<Platform> ParsePlatform(std::string_view text) {
    for (const auto& entry : PlatformNames) {
        // The four-iterator form also compares lengths, so "ios2" does not match. Only the input
        // is lowered, since the flags are lower-case already.
        if (std::equal(text.begin(), text.end(), entry.flag.begin(), entry.flag.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
            return entry.platform;
        }
    }
    return std::nullopt;
}

}  // namespace engine::device

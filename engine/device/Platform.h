#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine::device {

// The platform the game believes it runs on. Remote data is keyed by it, and the keys the
// game ships with are Android's, so that is the default on the desktop.
enum class Platform { Android, IOS, MacOS, TvOS, Other };

struct PlatformName {
    Platform platform;
    std::string_view name;  // as shown and logged
    std::string_view flag;  // as written on the command line
};

inline constexpr std::array<PlatformName, 5> PlatformNames{{
    {Platform::Android, "Android", "android"},
    {Platform::IOS, "iOS", "ios"},
    {Platform::MacOS, "macOS", "macos"},
    {Platform::TvOS, "tvOS", "tvos"},
    {Platform::Other, "Other", "other"},
}};

std::string_view NameOf(Platform platform);
// Reads "android", "iOS", "MacOS"... in any letter case; nullopt for anything else.
std::optional<Platform> ParsePlatform(std::string_view text);

}  // namespace engine::device

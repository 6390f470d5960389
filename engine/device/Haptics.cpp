/*
 * Turns a haptic pattern into a log line: Play gets the name from NameOf, which gives "Unknown"
 * for a value outside the table.
 */
#include "engine/device/Haptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::device {

std::string_view NameOf(HapticPattern pattern) {
    for (const auto& [value, name] : HapticPatternNames) {
        if (value == pattern) return name;
    }
    return "Unknown";
}

Haptics::Haptics(Engine&) {}

void Haptics::Play(HapticPattern pattern) {
    Log::Info("haptic " + std::string(NameOf(pattern)));
}

}  // namespace engine::device

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/automation/AppRunner.h"
#include "engine/device/DeviceSettings.h"

namespace app {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string assetsDir;
    std::optional<std::int32_t> seed;
    std::string now;  // ISO 8601, fixes the wall clock at start
    bool noSound = false;
    bool noOpen = false;
    engine::device::DeviceSettings device;
    // The platform stand-ins' flags, as given, for their settings to read after sdk.json.
    std::vector<std::pair<std::string, std::string>> sdkFlags;
    std::string script;
    std::string screenshot;
    std::string dumpUi;
    std::optional<int> width, height;
    std::optional<engine::render::SafeAreaInsets> safeArea;
    std::optional<float> dpi;
    bool help = false;

    engine::automation::RunOptions ToRunOptions() const;
};

// Throws std::invalid_argument naming the flag that could not be read.
Options ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app

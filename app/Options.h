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
// The flags a script asks for on its first line, "#! --config broken_config": a relative folder
// given to --config or --assets is taken from the script's own folder. Empty without such a line.
std::vector<std::string> ScriptFlags(const std::string& scriptPath);
std::string Usage();

}  // namespace app

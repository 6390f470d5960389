#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/automation/AppRunner.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/files/Paths.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/Randomness.h"
#include "engine/util/WallClock.h"
#include "game/player/GameUtilities.h"
#include "game/scenes/ScriptCommands.h"
#include "game/scenes/Scenes.h"
#include "game/startup/DeviceStore.h"

namespace {

// Process-wide settings that must hold before the engine starts.
bool ApplyGlobals(const app::Options& options) {
    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) engine::Paths::SetStreamingAssetsPath(options.assetsDir);
    if (options.seed) engine::Randomness::Seed(*options.seed);
    if (!options.now.empty()) {
        auto now = engine::DateTimeFormat::Parse(options.now);
        if (!now) {
            std::fprintf(stderr, "quadrelle: --now needs an ISO 8601 time, got \"%s\"\n", options.now.c_str());
            return false;
        }
        engine::WallClock::Set(now->ToUniversalTime());
    }
    return true;
}

// sdk.json of the data folder, then the flags.
engine::sdk::SdkSettings PlatformSettings(const app::Options& options) {
    engine::sdk::SdkSettings settings = engine::sdk::SdkSettings::Load();
#ifndef NDEBUG
    // Development builds carry the testers' panel.
    settings.developerOptions = true;
#endif
    for (const auto& [flag, value] : options.sdkFlags) settings.ApplyFlag(flag, value);
    return settings;
}

app::Options Parse(const std::vector<std::string>& args) {
    app::Options options = app::ParseOptions(args);
    if (options.script.empty()) return options;
    // The script's own flags first, so the command line wins.
    std::vector<std::string> withScript = app::ScriptFlags(options.script);
    if (withScript.empty()) return options;
    withScript.insert(withScript.end(), args.begin(), args.end());
    return app::ParseOptions(withScript);
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    engine::sdk::SdkSettings platform;
    try {
        options = Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(app::Usage(), stdout);
            std::fputs(engine::sdk::SdkSettings::Usage(), stdout);
            return 0;
        }
        if (!ApplyGlobals(options)) return 2;
        platform = PlatformSettings(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quadrelle: %s\n%s", e.what(), app::Usage());
        return 2;
    }

    game::DeviceStore::Install(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::DefaultFile()));
    if (!options.device.deviceId.empty()) game::GameUtilities::SetDeviceID(options.device.deviceId);

    engine::device::DeviceSettings device = options.device;
    device.sound = !options.headless && !options.noSound;
    device.openLinks = !options.headless && !options.noOpen;
    device.translationsDir = (engine::Paths::StreamingAssetsPath() / "i18n").string();
    engine::automation::RunOptions run = options.ToRunOptions();
    run.scriptCommands = [](engine::automation::ScriptRunner& runner) {
        engine::sdk::Sdk::RegisterCommands(runner);
        game::RegisterScriptCommands(runner);
    };
    const bool window = !options.headless;
    return engine::automation::AppRunner::Run(run, [&device, &platform, window](engine::Engine& engine) {
        device.ApplyTo(engine);
        engine::sdk::Sdk::Configure(engine, platform, window, window);
        game::RegisterScenes(engine.Scenes());
    });
}

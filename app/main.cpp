#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/automation/AppRunner.h"
#include "engine/files/Paths.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/Randomness.h"
#include "engine/util/WallClock.h"
#include "game/config/Config.h"
#include "game/icons/IconTables.h"
#include "game/player/GameUtilities.h"
#include "game/scenes/RewardTemplates.h"
#include "game/scenes/ScriptCommands.h"
#include "game/scenes/Scenes.h"
#include "game/services/ServiceSettings.h"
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

// The command line, after the flags a script's first line asks for, so the command line wins.
app::Options Parse(const std::vector<std::string>& args) {
    app::Options options = app::ParseOptions(args);
    if (options.script.empty()) return options;
    std::vector<std::string> withScript = app::ScriptFlags(options.script);
    if (withScript.empty()) return options;
    withScript.insert(withScript.end(), args.begin(), args.end());
    return app::ParseOptions(withScript);
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quadrelle: %s\n%s", e.what(), app::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (!ApplyGlobals(options)) return 2;
    // The largest files of the start, read while the store opens and the engine starts.
    game::Config::ReadCatalogueAhead();

    auto sdk = engine::sdk::SdkSettings::Load(engine::Paths::PersistentDataPath());
#ifndef NDEBUG
    // Development builds carry the testers' panel.
    sdk.developerOptions = true;
#endif
    try {
        for (const auto& [flag, value] : options.sdkFlags) sdk.ApplyFlag(flag, value);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quadrelle: %s\n%s", e.what(), app::Usage().c_str());
        return 2;
    }
    sdk.offline = sdk.offline || options.device.offline;

    // One store for the run: the settings cache and the game's own keys share it.
    game::DeviceStore::Install(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::DefaultFile()));
    if (!options.device.deviceId.empty()) game::GameUtilities::SetDeviceID(options.device.deviceId);

    engine::device::DeviceSettings device = options.device;
    device.sound = !options.headless && !options.noSound;
    device.openLinks = !options.headless && !options.noOpen;
    device.translationsDir = (engine::Paths::StreamingAssetsPath() / "i18n").string();
    auto run = options.ToRunOptions();
    // A portrait phone game: the widest shape it is laid out for is a 3:4 tablet.
    run.widestAspect = 3.0f / 4.0f;
    run.extendScript = [](engine::automation::ScriptRunner& runner) {
        engine::sdk::Sdk::RegisterCommands(runner);
        game::RegisterScriptCommands(runner);
    };
    return engine::automation::AppRunner::Run(run, [&](engine::Engine& engine) {
        device.ApplyTo(engine);
        engine::sdk::Sdk::Configure(engine, sdk, /*overlays=*/true, /*interactive=*/!options.headless);
        // Endpoints, keys and tokens of the deployment, from services.json and the environment.
        engine.GetSystem<game::ServiceSettings>().LoadDeployment();
        game::RegisterScenes(engine.Scenes());
        game::RegisterIconTables();
        game::RegisterRewardTemplates();
    });
}

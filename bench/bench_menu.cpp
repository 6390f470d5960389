// The menu scene: building it (the scene's objects, their Awake and the controller's start on the
// first frame, over the built-in configuration and the shipped level catalogue; goal under 100 ms),
// and the wall time from the start of the game's process to the menu's first interactive frame,
// headless, with a configuration that sends the player to the menu (median of 10 launches of the
// real executable; goal under 1 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/StaticState.h"
#include "game/config/RemoteConfig.h"
#include "game/player/UserManager.h"
#include "game/scenes/Scenes.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/LoadingManager.h"
#include "GameLaunch.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using bench::ScratchFolder;

void BuildMenu(benchmark::State& state) {
    ScratchFolder scratch;
    engine::Log::SetQuiet(true);
    framework::StaticState::ResetAll();
    engine::Paths::SetPersistentDataPath(scratch.Path());
    {
        engine::Engine engine;
        game::DeviceStore::Install(std::make_shared<engine::KeyValueStore>(scratch.Path() / "store.sqlite3"));
        game::LoadingManager::InitCacheSystem();
        game::RemoteConfig::GetRemoteData();
        game::RegisterScenes(engine.Scenes());
        auto* users = engine::GameObject::Create("UserManager");
        engine::DontDestroyOnLoad(users);
        users->AddComponent<game::UserManager>()->Init("");
        for (auto _ : state) {
            engine.Scenes().LoadScene("Menu");
            engine.StepFrames(1);
        }
    }
    framework::StaticState::ResetAll();
    engine::Paths::Reset();
}

// Runs the game once; the seconds until it logged its first interactive frame in the menu.
std::optional<double> Launch(const fs::path& data, const fs::path& config, const fs::path& script) {
    return bench::LaunchUntil(
        {"--headless", "--data-dir", data.string(), "--config", config.string(), "--script", script.string()},
        [](const std::string& log) {
            const auto at = log.find("first interactive frame");
            return at != std::string::npos && log.find("in scene Menu", at) != std::string::npos;
        });
}

void ProcessStartToMenu(benchmark::State& state) {
    ScratchFolder scratch;
    const fs::path config = scratch.Path() / "config";
    fs::create_directories(config);
    std::ofstream(config / "GameConfig.json") << R"({"goto_menu_level": 0})";
    const fs::path script = scratch.Path() / "menu.txt";
    std::ofstream(script) << "expect scene Menu\ninteractive\nquit\n";
    int run = 0;
    for (auto _ : state) {
        const auto seconds = Launch(scratch.Path() / ("data" + std::to_string(run++)), config, script);
        if (!seconds) {
            state.SkipWithError("the game did not reach an interactive menu");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

BENCHMARK(BuildMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(ProcessStartToMenu)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

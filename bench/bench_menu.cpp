// The menu scene: building it (the scene's objects, their Awake and the controller's start on the
// first frame, over the built-in configuration and the shipped level catalogue; goal under 100 ms),
// and the wall time from the start of the game's process to the menu's first interactive frame,
// headless, with a configuration that sends the player to the menu (median of 10 launches of the
// real executable; goal under 1 s).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "quadrelle-bench-menu-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
        _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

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

// The game sits beside the bench folder in the build tree.
fs::path GameProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "quadrelle";
}

// Runs the game once; the seconds until it logged its first interactive frame in the menu.
std::optional<double> Launch(const fs::path& data, const fs::path& config, const fs::path& script) {
    static constexpr std::string_view Marker = "first interactive frame";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string program = GameProgram().string();
    std::vector<std::string> args{program,    "--headless",    "--data-dir", data.string(),
                                  "--config", config.string(), "--script",   script.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::optional<double> seconds;
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            seen.append(buffer, static_cast<std::size_t>(got));
            const auto at = seen.find(Marker);
            if (!seconds && at != std::string::npos && seen.find("in scene Menu", at) != std::string::npos)
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds.reset();
    }
    close(pipeEnds[0]);
    return seconds;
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

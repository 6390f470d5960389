// Wall time from the start of the game's process to the first interactive frame of the first
// scene (the scene is up and a tap at the screen's centre no longer lands on the loading screen),
// headless, on the built-in defaults with the shipped 2,500-level catalogue: a fresh data folder,
// and a second launch over the data the first one left. Each figure is the median of 10 launches
// of the real executable. Goal: under 150 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/files/Paths.h"
#include "engine/json/Json.h"
#include "game/level/LevelsData.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view Marker = "first interactive frame";

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "quadrelle-bench-XXXXXX").string();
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

// The game sits beside the bench folder in the build tree.
fs::path GameProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "quadrelle";
}

// Runs the game once over the data folder; the seconds until it logged its first interactive
// frame, none when it never did.
std::optional<double> Launch(const fs::path& data, const fs::path& script) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string program = GameProgram().string();
    const std::string dataDir = data.string(), scriptPath = script.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()),
                            const_cast<char*>("--headless"),
                            const_cast<char*>("--data-dir"),
                            const_cast<char*>(dataDir.c_str()),
                            const_cast<char*>("--script"),
                            const_cast<char*>(scriptPath.c_str()),
                            nullptr};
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
            if (!seconds && seen.find(Marker) != std::string::npos)
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds.reset();
    }
    close(pipeEnds[0]);
    return seconds;
}

fs::path WriteScript(const fs::path& folder) {
    const fs::path script = folder / "interactive.txt";
    std::ofstream(script) << "interactive\nquit\n";
    return script;
}

void FreshDataFolder(benchmark::State& state) {
    ScratchFolder scratch;
    const fs::path script = WriteScript(scratch.Path());
    int run = 0;
    for (auto _ : state) {
        const auto seconds = Launch(scratch.Path() / ("data" + std::to_string(run++)), script);
        if (!seconds) {
            state.SkipWithError("the game did not reach an interactive first scene");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

void SecondLaunch(benchmark::State& state) {
    ScratchFolder scratch;
    const fs::path script = WriteScript(scratch.Path());
    const fs::path data = scratch.Path() / "data";
    if (!Launch(data, script)) state.SkipWithError("the first launch did not reach the first scene");
    for (auto _ : state) {
        const auto seconds = Launch(data, script);
        if (!seconds) {
            state.SkipWithError("the game did not reach an interactive first scene");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

BENCHMARK(FreshDataFolder)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(SecondLaunch)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    const fs::path levels = engine::Paths::StreamingAssetsPath() / "levels.json";
    std::ifstream in(levels);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("catalogue: %zu levels in %s\n", engine::Json::Read<game::LevelsData>(text).Levels.size(),
                levels.string().c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

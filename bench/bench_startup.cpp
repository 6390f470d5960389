// Wall time from the start of the game's process to the first interactive frame of the first
// scene (the scene is up and a tap at the screen's centre no longer lands on the loading screen),
// headless, on the built-in defaults with the shipped 2,500-level catalogue: a fresh data folder,
// and a second launch over the data the first one left. Each figure is the median of 10 launches
// of the real executable. Goal: under 150 ms.
#include <benchmark/benchmark.h>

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
#include "GameLaunch.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Marker = "first interactive frame";

using bench::ScratchFolder;

// Runs the game once over the data folder; the seconds until it logged its first interactive
// frame, none when it never did.
std::optional<double> Launch(const fs::path& data, const fs::path& script) {
    return bench::LaunchUntil({"--headless", "--data-dir", data.string(), "--script", script.string()},
                              [](const std::string& log) { return log.find(Marker) != std::string::npos; });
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

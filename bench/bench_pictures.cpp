// The month pictures of the daily puzzles as start-up loads them: every month of the shipped table
// (48, January 2025 to December 2028) from bundles already downloaded once, each run over a
// cleared picture cache. Wall time of the whole load, the frames it spans, and the memory the
// loaded months hold. Goal: under 30 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/core/StaticState.h"
#include "game/daily/PuzzleLoader.h"
#include "game/services/resources/ResourcesManager.h"
#include "game/services/resources/StartupAssets.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Resident memory in KiB.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Steps frames until the task ends; the frames it took.
template <typename T>
int Run(engine::Engine& engine, engine::Task<T>& task) {
    int frames = 0;
    for (; frames < 36000 && !task.IsDone(); ++frames) engine.StepFrames(1);
    if (!task.IsDone()) throw std::runtime_error("the load never ended");
    task.Result();
    return frames;
}

void BM_LoadAllPuzzlesWarm(benchmark::State& state) {
    bench::ScratchFolder data;
    engine::Log::SetQuiet(true);
    framework::StaticState::ResetAll();
    engine::Paths::SetPersistentDataPath(data.Path());
    engine::Engine engine;
    engine::sdk::SdkSettings settings;
    engine::sdk::Sdk::Configure(engine, settings);
    game::StartupAssets::Apply(
        *engine::GameObject::Create("ResourcesManager")->AddComponent<game::ResourcesManager>());
    engine.StepFrames(1);
    engine::Task<game::ResourcesManager::ResultData> prepared = game::ResourcesManager::Prepare();
    Run(engine, prepared);

    // The first load downloads every month's bundle; the runs below find them on disk.
    const long before = ResidentKiB();
    engine::Task<> first = game::PuzzleLoader::LoadAllPuzzles(engine::CancellationToken());
    Run(engine, first);
    const long after = ResidentKiB();
    const auto months = static_cast<double>(game::PuzzleLoader::Keys().size());
    if (months == 0) state.SkipWithError("no month picture loaded");

    int frames = 0;
    for (auto _ : state) {
        game::PuzzleLoader::Reset();
        const auto start = std::chrono::steady_clock::now();
        engine::Task<> load = game::PuzzleLoader::LoadAllPuzzles(engine::CancellationToken());
        frames = Run(engine, load);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["months"] = months;
    state.counters["frames"] = frames;
    state.counters["first_load_rss_kib"] = static_cast<double>(after - before);
    state.counters["rss_kib"] = static_cast<double>(ResidentKiB());
    game::PuzzleLoader::Reset();
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_LoadAllPuzzlesWarm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

// Saving an unfinished nine-group level (36 tiles: 28 on the board, 8 in reserve) into the device
// store, as a found group or a mistake does. Prints p50 and p99 of single saves in microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "game/level/LevelManager.h"
#include "game/level/LevelManagerSaveSystem.h"
#include "NineGroupLevel.h"
#include "Samples.h"

namespace {

// A stored value to merge over, as every save after the first finds.
struct LevelScene : bench::NineGroupLevel {
    LevelScene() { game::LevelManagerSaveSystem::SaveGameState(*manager); }
};

std::vector<double> g_samples;

void BM_SaveUnfinishedLevel(benchmark::State& state) {
    LevelScene scene;
    state.counters["tiles"] = static_cast<double>(scene.manager->Words().size());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game::LevelManagerSaveSystem::SaveGameState(*scene.manager);
        g_samples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++scene.manager->totalMistake;
    }
}
BENCHMARK(BM_SaveUnfinishedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("save of a 36-tile level: p50 %.1f us, p99 %.1f us (goal: p99 under 500 us) over %zu saves\n",
                bench::Percentile(g_samples, 0.50), bench::Percentile(g_samples, 0.99), g_samples.size());
    return 0;
}

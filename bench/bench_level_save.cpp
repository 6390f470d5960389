// Saving an unfinished nine-group level (36 tiles: 28 on the board, 8 in reserve) into the device
// store, as a found group or a mistake does. Prints p50 and p99 of single saves in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/loop/Engine.h"
#include "framework/core/StaticState.h"
#include "game/config/RemoteConfig.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelManagerSaveSystem.h"
#include "game/level/Word.h"
#include "game/scenes/MainScene.h"

namespace {

struct LevelScene {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "quadrelle-bench-level-save";
    std::unique_ptr<engine::Engine> engine;
    game::LevelManager* manager = nullptr;

    LevelScene() {
        engine::Log::SetQuiet(true);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::Paths::SetPersistentDataPath(data);
        framework::StaticState::ResetAll();
        engine = std::make_unique<engine::Engine>();
        auto groups = std::make_shared<std::map<std::string, std::vector<std::string>>>();
        auto titles = std::make_shared<std::map<std::string, std::string>>();
        auto levels = std::make_shared<game::LevelsData>();
        game::LevelJsonData record;
        for (int g = 0; g < 9; ++g) {
            const std::string key = "g" + std::to_string(g);
            (*groups)[key] = {"Alpha" + std::to_string(g) + "|Bravo|Charlie|Delta"};
            (*titles)[key] = "Group " + std::to_string(g);
            record.WordIDs.push_back(key);
        }
        levels->Levels["1"] = record;
        game::RemoteConfig::SetGroups(groups);
        game::RemoteConfig::SetGroupIDs(titles);
        game::RemoteConfig::SetLevels(levels);
        manager = game::BuildLevelScreen();
        manager->testLevel = 1;
        engine->StepFrames(120);
        // A stored value to merge over, as every save after the first finds.
        game::LevelManagerSaveSystem::SaveGameState(*manager);
    }
    ~LevelScene() {
        engine.reset();
        framework::StaticState::ResetAll();
        std::filesystem::remove_all(data);
    }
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

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("save of a 36-tile level: p50 %.1f us, p99 %.1f us (goal: p99 under 500 us) over %zu saves\n",
                Percentile(g_samples, 0.50), Percentile(g_samples, 0.99), g_samples.size());
    return 0;
}

// A headless frame of the level scene while its 28 board tiles animate: every tile replays its
// entry and drops into its cell from above the board, and four selected tiles shake.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tweens.h"
#include "framework/core/StaticState.h"
#include "game/config/RemoteConfig.h"
#include "game/level/LevelManager.h"
#include "game/level/Word.h"
#include "game/scenes/MainScene.h"

namespace {

constexpr int CycleFrames = 40;

struct LevelScene {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "quadrelle-bench-level";
    std::unique_ptr<engine::Engine> engine;
    game::LevelManager* manager = nullptr;
    int frame = 0;

    LevelScene() {
        engine::Log::SetQuiet(true);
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
        levels->Levels["1"] = record;  // nine groups on seven rows: 28 tiles and 8 in reserve
        game::RemoteConfig::SetGroups(groups);
        game::RemoteConfig::SetGroupIDs(titles);
        game::RemoteConfig::SetLevels(levels);
        manager = game::BuildLevelScreen();
        manager->testLevel = 1;
        engine->StepFrames(120);
    }
    ~LevelScene() {
        engine.reset();
        framework::StaticState::ResetAll();
        std::filesystem::remove_all(data);
    }

    // Every CycleFrames frames: the entries, the drops and the shake start again.
    void Restart() {
        int selected = 0;
        for (game::Word* tile : manager->Words()) {
            if (!tile->IsOnScreen) continue;
            auto& rect = tile->GetRectTransform();
            rect.SetLocalScale({0, 0, 1});
            engine::tween::Scale(rect, 1, 0.4).SetDelay(0.05);
            const int column = tile->x, row = tile->y;
            tile->SetPosition(column, -1, false);
            tile->SetPosition(column, row, true);
            if (selected < 4 && !tile->IsSelected()) {
                manager->OnWordSelected(*tile);
                ++selected;
            }
        }
        manager->ShakeSelectedWords(false);
    }

    void Frame() {
        if (frame++ % CycleFrames == 0) Restart();
        engine->Step(engine::Engine::FrameInterval);
    }
};

void BM_LevelFrameWhileTilesAnimate(benchmark::State& state) {
    LevelScene scene;
    int animated = 0;
    for (game::Word* tile : scene.manager->Words()) animated += tile->IsOnScreen ? 1 : 0;
    for (auto _ : state) scene.Frame();
    state.counters["tiles"] = animated;
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelFrameWhileTilesAnimate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

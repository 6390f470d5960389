// A headless frame of the level scene while its 28 board tiles animate: every tile replays its
// entry and drops into its cell from above the board, and four selected tiles shake.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelManager.h"
#include "game/level/Word.h"
#include "NineGroupLevel.h"

namespace {

constexpr int CycleFrames = 40;

struct LevelScene : bench::NineGroupLevel {
    int frame = 0;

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

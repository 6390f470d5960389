// The transition layer under load: 300 elements sliding, scaling and fading at once. Goals: a frame
// (the whole engine frame, layout and draw list included) under 1,000 us, and no heap allocation
// per frame once the motions run. Allocations are counted by replacing the global operator new.
// BM_HandMovedFrame moves the same tiles from one plain component: the engine's own share.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/StaticState.h"
#include "framework/zui/ScreenSides.h"
#include "framework/zui/UIElement.h"

namespace {

std::size_t allocations = 0;

}  // namespace

// Replaced as a set over malloc and free; GCC cannot see that they pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete[](p);
}
#pragma GCC diagnostic pop

namespace {

using framework::zui::MotionType;
using framework::zui::ScreenSides;
using framework::zui::UIElement;

constexpr int Elements = 300;

// Writes what the transition layer would, for every tile, each frame.
class HandMover : public engine::Component {
public:
    std::vector<engine::RectTransform*> tiles;

protected:
    void Update() override {
        _phase += 0.001f;
        for (engine::RectTransform* tile : tiles) {
            tile->SetPosition(tile->Position() + engine::Vector3{1, 1, 0});
            tile->SetLocalScale({1 - _phase, 1 - _phase, 1});
            auto* image = tile->GetComponent<engine::ui::Image>();
            image->SetColor(image->GetColor().WithAlpha(1 - _phase));
        }
    }

private:
    float _phase = 0;
};

// 300 tiles on a 1080 x 1920 canvas. Animated, each hides towards one of the eight edges and
// corners with a movement, a scale and an opacity motion that last far longer than the benchmark.
struct MovingScreen {
    std::unique_ptr<engine::Engine> engine;

    explicit MovingScreen(bool animated) {
        engine::Log::SetQuiet(true);
        framework::StaticState::ResetAll();
        engine = std::make_unique<engine::Engine>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        auto* mover = animated ? nullptr : canvas->AddComponent<HandMover>();
        for (int i = 0; i < Elements; ++i) {
            engine::GameObject* tile = engine::GameObject::Create("Tile" + std::to_string(i), canvas);
            tile->Transform().SetSizeDelta({90, 60});
            tile->Transform().SetAnchoredPosition(
                {static_cast<float>(i % 12) * 90 - 495, static_cast<float>(i / 12) * 70 - 840});
            tile->AddComponent<engine::ui::Image>();
            if (mover) {
                mover->tiles.push_back(&tile->Transform());
                continue;
            }
            auto* element = tile->AddComponent<UIElement>();
            element->hidingPosition = static_cast<ScreenSides>(i % 8);
            element->hidingDuration = 1e6f;
            element->movementSection.hideType = static_cast<MotionType>(1 + i % 10);
            element->scaleSection.useSection = true;
            element->scaleSection.wantedVectorValue = {0.2f, 0.2f, 1};
            element->opacitySection.useSection = true;
            element->ChangeVisibility(false);
        }
        engine->StepFrames(3);  // past the delays: every motion now writes each frame
    }
    ~MovingScreen() {
        engine.reset();
        framework::StaticState::ResetAll();
    }
};

void Measure(benchmark::State& state, engine::Engine& engine) {
    const auto routines = engine::RoutineRunner::Get().RunningCount();
    engine.StepFrames(10);  // warm: every buffer at its working size
    std::size_t frames = 0;
    const std::size_t before = allocations;
    for (auto _ : state) {
        engine.Step(engine::Engine::FrameInterval);
        ++frames;
    }
    const std::size_t made = allocations - before;
    state.counters["elements"] = Elements;
    state.counters["routines"] = static_cast<double>(routines);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0;
}

void BM_TransitionFrame(benchmark::State& state) {
    MovingScreen screen(true);
    Measure(state, *screen.engine);
}
BENCHMARK(BM_TransitionFrame)->Unit(benchmark::kMicrosecond);

void BM_HandMovedFrame(benchmark::State& state) {
    MovingScreen screen(false);
    Measure(state, *screen.engine);
}
BENCHMARK(BM_HandMovedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

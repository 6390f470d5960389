// Frame loop and scene load costs. Goals: a frame with 10,000 updating components and 2,000
// running tweens under 1,000 us; loading then unloading a 5,000-object scene under 20 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {

// A component with a little per-frame work, like a typical game behaviour.
class Worker final : public engine::Component {
public:
    float value = 0;

protected:
    void Update() override {
        _phase += 0.016f;
        value = value * 0.5f + std::sin(_phase) * 0.5f;
        benchmark::DoNotOptimize(value);
    }

private:
    float _phase = 0;
};

constexpr int Parents = 100;
constexpr int ChildrenPerParent = 100;  // 10,000 objects

// Arguments: workers on (1) or off (0), running tweens. The goal is the (1, 2000) row; the
// others split the frame between the component walk and the tween layer.
void BM_Frame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    const bool workers = state.range(0) != 0;
    const int wantedTweens = static_cast<int>(state.range(1));
    int tweens = 0;
    for (int p = 0; p < Parents; ++p) {
        engine::GameObject* parent = engine::GameObject::Create("Group" + std::to_string(p));
        for (int c = 0; c < ChildrenPerParent; ++c) {
            engine::GameObject* child = engine::GameObject::Create("Item" + std::to_string(c), parent);
            if (workers) child->AddComponent<Worker>();
            if (tweens >= wantedTweens || c % 5 != 0) continue;
            engine::RectTransform& rect = child->Transform();
            // Endless, so every one of them runs in every measured frame.
            switch (tweens % 3) {
                case 0:
                    engine::tween::AnchoredMove(rect, {100, 50}, 1.0 + 0.01 * c)
                        .SetLoops(-1, engine::tween::LoopType::Yoyo)
                        .SetEase(engine::tween::Ease::InOutSine);
                    break;
                case 1:
                    engine::tween::Scale(rect, 1.5f, 0.5).SetLoops(-1, engine::tween::LoopType::Yoyo);
                    break;
                default:
                    engine::tween::Rotate(rect, 360, 2).SetLoops(-1).SetEase(engine::tween::Ease::Linear);
                    break;
            }
            ++tweens;
        }
    }
    engine.StepFrames(2);  // past Awake, Start and every tween's first step
    for (auto _ : state) engine.Step(engine::Engine::FrameInterval);
    state.counters["workers"] = workers ? Parents * ChildrenPerParent : 0;
    state.counters["tweens"] =
        static_cast<double>(engine.GetSystem<engine::tween::TweenManager>().ActiveCount());
}
BENCHMARK(BM_Frame)
    ->ArgNames({"workers", "tweens"})
    ->Args({1, 2000})
    ->Args({1, 0})
    ->Args({0, 2000})
    ->Unit(benchmark::kMicrosecond);

constexpr int SceneObjects = 5000;

void BM_LoadAndUnloadScene(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    engine.Scenes().Register("Big", [](engine::Scene&) {
        for (int p = 0; p < SceneObjects / 50; ++p) {
            engine::GameObject* parent = engine::GameObject::Create("Panel" + std::to_string(p));
            for (int c = 1; c < 50; ++c) {
                engine::GameObject::Create("Item" + std::to_string(c), parent)->AddComponent<Worker>();
            }
        }
    });
    engine.Scenes().Register("Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        engine.Scenes().LoadScene("Big");
        engine.Scenes().LoadScene("Empty");
        engine.Step(engine::Engine::FrameInterval);  // the end of frame frees what the unload buried
    }
    state.counters["objects"] = SceneObjects;
}
BENCHMARK(BM_LoadAndUnloadScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

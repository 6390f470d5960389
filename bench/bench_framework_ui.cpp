// The framework's UI toolkit on the frame loop: one scroll step of an auto-activating list of
// 2,000 rows, and one layout pass of a flexible grid of 400 cells. Goal: under 0.5 ms each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/layout/AutoActiveVerticalScrollComponent.h"
#include "framework/layout/FlexibleGridLayout.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Times two UI operations: moving the scroll position of a long list, and a forced layout rebuild
// of a grid. Each benchmark builds its own fixture, whose constructor makes the engine first, then
// the objects under a new canvas, then steps a few frames so that setup stays out of the
// measurement. The timed loops call the UI directly and never step the engine, so they count only
// the work done inside those calls.
GameObject* MakeCanvas() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    return root;
}

// A full-screen list of 2,000 rows of 120 units, each a sliced panel with a label.
struct LongList {
    // Built in the constructor body, so that the log is already quiet when the engine starts. It
    // has to exist before the first GameObject::Create.
    std::unique_ptr<Engine> engine;
    ScrollRect* scroll = nullptr;
    framework::AutoActiveVerticalScrollComponent* list = nullptr;

    LongList() {
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>();
        GameObject* view = GameObject::Create("Missions", MakeCanvas());
        view->Transform().Stretch();
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetAxes(false, true);
        // Without inertia, the position comes from the benchmark's own calls and not from leftover
        // velocity.
        scroll->inertia = false;
        RectTransform& content = GameObject::Create("Content", view)->Transform();
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        // The anchors span the parent's width, so a width delta of 0 means full width. The height
        // is 2,000 rows * 120 = 240,000 units, and must change together with the row count and
        // pitch in the loop below.
        content.SetSizeDelta({0, 2000 * 120.0f});
        scroll->SetContent(&content);
        list = view->AddComponent<framework::AutoActiveVerticalScrollComponent>();
        list->SetScrollRect(scroll);
        auto panel = render::Shapes::RoundedRect(48, 48, 14);
        for (int i = 0; i < 2000; ++i) {
            GameObject* row = GameObject::Create("Row" + std::to_string(i), &content.GetGameObject());
            row->Transform().SetAnchors({0, 1}, {1, 1});
            row->Transform().SetSizeDelta({-40, 110});
            // Row 0 sits at -60, row 1 at -180 and row 1999 at -239,940, half a pitch before the
            // content's end. A height of 110 in a pitch of 120 leaves a gap of 10 between rows.
            row->Transform().SetAnchoredPosition({0, -(120.0f * i + 60)});
            auto* image = row->AddComponent<Image>();
            image->SetSprite(panel);
            image->SetType(ImageType::Sliced);
            GameObject* label = GameObject::Create("Label", row);
            label->Transform().Stretch();
            label->AddComponent<Text>()->SetText("Mission " + std::to_string(i));
        }
        // The rows live through two frames before the list receives them, and Initialize follows
        // the last Add. The extra frame after it keeps any follow-up work out of the first
        // measured step.
        engine->StepFrames(2);
        for (std::size_t i = 0; i < content.GetGameObject().ChildCount(); ++i) {
            list->Add(content.GetGameObject().Child(i)->Transform());
        }
        list->Initialize();
        engine->StepFrames(1);
    }
};

void BM_AutoActiveVerticalScrollStep(benchmark::State& state) {
    LongList screen;
    float position = 1;
    for (auto _ : state) {
        // About a third of a row a step, so rows come and go as they do under a finger.
        position -= 0.0002f;
        // Going from 1 to 0 takes about 5,000 steps. The wrap then jumps across the whole list, so
        // roughly one iteration in 5,000 is not a small step.
        if (position < 0) position = 1;
        screen.scroll->SetVerticalNormalizedPosition(position);
    }
    state.counters["rows"] = static_cast<double>(screen.list->ItemCount());
}
BENCHMARK(BM_AutoActiveVerticalScrollStep)->Unit(benchmark::kMicrosecond);

// 400 cells of a fixed 20-column grid stretched over the screen, each a panel with a label.
struct BigGrid {
    std::unique_ptr<Engine> engine;
    GameObject* grid = nullptr;

    BigGrid() {
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>();
        grid = GameObject::Create("Grid", MakeCanvas());
        grid->Transform().Stretch();
        auto* layout = grid->AddComponent<framework::FlexibleGridLayout>();
        layout->SetFitType(framework::FlexibleGridLayout::FitType::FixedColumns);
        // With 400 cells, 20 columns give 20 full rows.
        layout->SetColumns(20);
        layout->SetFit(true, true);
        layout->SetSpacing({4, 4});
        layout->SetPadding({10, 10, 10, 10});
        auto panel = render::Shapes::RoundedRect(48, 48, 14);
        for (int i = 0; i < 400; ++i) {
            GameObject* cell = GameObject::Create("Cell" + std::to_string(i), grid);
            // Unlike the list's rows, a cell gets no anchors, size or position here, because
            // placing it is the layout work being timed.
            auto* image = cell->AddComponent<Image>();
            image->SetSprite(panel);
            image->SetType(ImageType::Sliced);
            GameObject* label = GameObject::Create("Label", cell);
            label->Transform().Stretch();
            label->AddComponent<Text>()->SetText(std::to_string(i));
        }
        engine->StepFrames(2);
    }
};

void BM_FlexibleGridLayoutPass(benchmark::State& state) {
    BigGrid screen;
    // Nothing changes between iterations, so each forced pass lays out the same cells again,
    // without waiting for a frame.
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(screen.grid->Transform());
    state.counters["cells"] = static_cast<double>(screen.grid->ChildCount());
}
BENCHMARK(BM_FlexibleGridLayoutPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

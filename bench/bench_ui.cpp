// A screen of 500 UI elements: the layout pass, a software render at 1080 x 1920 (as it stands,
// and with every label recoloured each frame) and the hit test of one tap.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// 250 tiles (a sliced image with a button), each with a text label: 500 graphics in a grid.
struct Screen500 {
    // Created inside the constructor body, after the log is silenced. The grid and label pointers
    // below own nothing and are meant for use while this engine lives.
    std::unique_ptr<Engine> engine;
    GameObject* grid = nullptr;
    std::vector<Text*> labels;

    // GameObject::Create is handed no engine, so the engine is made before the first object.
    // Parents come before their children, since each child names its parent on creation.
    Screen500() {
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>();
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        root->AddComponent<GraphicRaycaster>();
        grid = GameObject::Create("Grid", root);
        grid->Transform().Stretch();
        auto* layout = grid->AddComponent<GridLayoutGroup>();
        layout->SetCellSize({100, 70});
        layout->SetSpacing({6, 6});
        layout->SetPadding({10, 10, 10, 10});
        layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        // Ten columns make 25 rows. Width is 10 * 100 + 9 * 6 + 2 * 10 = 1,074 and height 25 * 70
        // + 24 * 6 + 2 * 10 = 1,914 units, so the grid just fits 1080 x 1920. Larger cells or more
        // tiles would spill over.
        layout->SetConstraintCount(10);
        // One sprite serves all 250 tiles.
        auto sprite = render::Shapes::RoundedRect(48, 48, 14);
        for (int i = 0; i < 250; ++i) {
            GameObject* tile = GameObject::Create("Tile" + std::to_string(i), grid);
            auto* image = tile->AddComponent<Image>();
            image->SetSprite(sprite);
            image->SetType(ImageType::Sliced);
            image->SetColor(Color::FromBytes(230, 224, 210));
            tile->AddComponent<Button>();
            GameObject* label = GameObject::Create("Label", tile);
            label->Transform().Stretch();
            auto* text = label->AddComponent<Text>();
            text->SetText("W" + std::to_string(i));
            text->SetFontSize(28);
            text->SetAlignment(TextAnchor::MiddleCenter);
            text->SetColor(Color::Black());
            labels.push_back(text);
        }
        // Steps two frames so that start-up work and the first layout are done before a benchmark
        // begins timing.
        engine->StepFrames(2);
    }
};

// Rebuilds the grid directly, without stepping a frame, so drawing and component updates stay out
// of the figure. Nothing changes between passes, and the forced call is what makes each one do the
// work.
void BM_LayoutPass(benchmark::State& state) {
    Screen500 screen;
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(screen.grid->Transform());
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRender1080x1920(benchmark::State& state) {
    Screen500 screen;
    auto renderer = render::SdlRenderer::CreateOffscreen(1080, 1920);
    render::RenderSystem& rendering = render::RenderSystem::Current();
    rendering.DrawFrame(*renderer);  // uploads textures and rasterises glyphs once
    for (auto _ : state) {
        rendering.DrawFrame(*renderer);
        // Ending the frame is inside the timed loop, so its cost counts towards the figure.
        renderer->EndFrame();
    }
    // Read once after the loop: the screen stays the same, so one frame's count stands for the
    // others.
    state.counters["draws"] = static_cast<double>(renderer->Stats().frameDrawCalls);
}
BENCHMARK(BM_SoftwareRender1080x1920)->Unit(benchmark::kMillisecond);

// The worst case for composed text: every label changes colour every frame (a fade of them all).
void BM_SoftwareRenderAllLabelsRecoloured(benchmark::State& state) {
    Screen500 screen;
    auto renderer = render::SdlRenderer::CreateOffscreen(1080, 1920);
    render::RenderSystem& rendering = render::RenderSystem::Current();
    rendering.DrawFrame(*renderer);
    float shade = 0;
    for (auto _ : state) {
        // Climbs by 0.01 until it passes 0.5, then drops to 0, so two successive frames never
        // share a shade. The first timed frame uses 0.01, which already differs from the labels'
        // initial black.
        shade = shade > 0.5f ? 0 : shade + 0.01f;
        // The 250 colour changes are timed together with the drawing they cause.
        for (Text* label : screen.labels) label->SetColor({shade, shade, shade, 1});
        rendering.DrawFrame(*renderer);
        renderer->EndFrame();
    }
}
BENCHMARK(BM_SoftwareRenderAllLabelsRecoloured)->Unit(benchmark::kMillisecond);

// Asks for the hit at the centre of a 1080 x 1920 area, the same point each time on an unchanging
// screen. The result is handed to DoNotOptimize because nothing else uses it.
void BM_HitTestTap(benchmark::State& state) {
    Screen500 screen;
    UiSystem& ui = UiSystem::Current();
    const Vector2 point{540, 960};
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast(point));
}
BENCHMARK(BM_HitTestTap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#include <gtest/gtest.h>

#include <memory>

#include "engine/automation/DemoScene.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiSystem.h"
#include "support/Screenshot.h"

using namespace engine;

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>();
        demo::RegisterDemoScene(engine->Scenes());
        engine->Scenes().LoadScene("Demo");
        engine->StepFrames(2);
    }
    void TearDown() override {
        engine.reset();
        Log::ResetForTests();
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(ScreenshotTest, DemoBoardUnderItsPopupRendersOffScreenToPng) {
    const test_support::Shot shot("demo_board");
    ASSERT_TRUE(shot.Ok());
    EXPECT_EQ(shot.Width(), 1080);
    EXPECT_EQ(shot.Height(), 1920);
    // The popup panel in the middle is near white; the corner tile outside it is a dimmed tile,
    // darker than the panel but lighter than the background around the board.
    const test_support::Pixel panel = shot.AtTop(540, 960 - 280 + 30);
    const test_support::Pixel tile = shot.AtTop(100, 960 - 500 + 40);
    const test_support::Pixel background = shot.AtTop(20, 20);
    EXPECT_GT(panel.r, 230);
    EXPECT_LT(tile.r, panel.r);
    EXPECT_GT(tile.r, background.r + 40);
}

TEST_F(ScreenshotTest, NullRendererCountsWhatTheUiDrawsAndMasksSetClips) {
    auto null = std::make_unique<render::NullRenderer>(render::Screen::Width(), render::Screen::Height());
    render::NullRenderer* counter = null.get();
    render::RenderSystem::Current().SetRenderer(std::move(null));
    engine->StepFrames(1);
    EXPECT_EQ(counter->Stats().frames, 1);
    // At least: background, 16 sliced tiles of 9 pieces, their labels, the popup.
    EXPECT_GT(counter->Stats().frameDrawCalls, 16 * 9 + 16);
    EXPECT_EQ(counter->ClipCount(), 0);
    GameObject* board = engine->ActiveScene().FindRoot("Canvas")->Find("Board");
    board->AddComponent<ui::Mask>();
    engine->StepFrames(1);
    EXPECT_GT(counter->ClipCount(), 0);
    // Rendering reads the UI and changes nothing: a frame with no changes keeps the draw list.
    const auto before = ui::UiSystem::Current().DrawList().size();
    engine->StepFrames(1);
    EXPECT_EQ(ui::UiSystem::Current().DrawList().size(), before);
}

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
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

    // RGBA of a pixel, y measured from the top as the image stores it.
    static SDL_Color Pixel(SDL_Surface* s, int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(ScreenshotTest, DemoBoardUnderItsPopupRendersOffScreenToPng) {
    const std::string path = std::string(QUADRELLE_BINARY_DIR) + "/screenshots/demo_board.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(render::RenderSystem::Current().Screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(image->w, 1080);
    EXPECT_EQ(image->h, 1920);
    // The popup panel in the middle is near white; the corner tile outside it is a dimmed tile,
    // darker than the panel but lighter than the background around the board.
    const SDL_Color panel = Pixel(image, 540, 960 - 280 + 30);
    const SDL_Color tile = Pixel(image, 100, 960 - 500 + 40);
    const SDL_Color background = Pixel(image, 20, 20);
    EXPECT_GT(panel.r, 230);
    EXPECT_LT(tile.r, panel.r);
    EXPECT_GT(tile.r, background.r + 40);
    SDL_FreeSurface(image);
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

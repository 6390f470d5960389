#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/render/RenderSystem.h"
#include "game/level/GroupPanel.h"
#include "game/scenes/LevelTemplates.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using namespace game::level_templates;

// The dark board rendered off-screen, with a found group's bar over it.
class LevelScreenshotTest : public game_testing::LevelFixture {
protected:
    SDL_Color Pixel(SDL_Surface* image, engine::Vector2 at) {
        const int x = static_cast<int>(at.x), y = image->h - 1 - static_cast<int>(at.y);
        const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    static bool Near(SDL_Color pixel, engine::Color colour) {
        const auto close = [](Uint8 a, float b) { return std::abs(a - b * 255) < 12; };
        return close(pixel.r, colour.r) && close(pixel.g, colour.g) && close(pixel.b, colour.b);
    }
    engine::Vector2 Centre(engine::GameObject& object) {
        return engine::automation::UiQuery::ScreenRect(object).Center();
    }
};

TEST_F(LevelScreenshotTest, TheDarkBoardAndAFoundGroupsBarRenderOffScreen) {
    game::ThemeManager::SetTheme(game::ThemeMode::Dark);
    Play(1);
    Seconds(1);
    for (game::Word* tile : OfGroup(0)) Tap(tile);
    manager->SubmitButtonClick();
    Tap(OfGroup(1)[0]);  // the bar is not there yet, so this one stays selected
    Seconds(2.5);
    const std::string path = std::string(QUADRELLE_BINARY_DIR) + "/screenshots/level_dark_found_bar.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::render::RenderSystem::Current().Screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);

    EXPECT_TRUE(Near(Pixel(image, {20, 20}), Night)) << "the dark background";
    game::Word* plain = OfGroup(2)[0];
    const auto tileEdge = Centre(plain->GetGameObject()) + engine::Vector2{0, 30};
    EXPECT_TRUE(Near(Pixel(image, tileEdge), TileDark)) << "an unselected dark tile";
    game::Word* picked = OfGroup(1)[0];
    ASSERT_TRUE(picked->IsSelected());
    EXPECT_TRUE(Near(Pixel(image, Centre(picked->GetGameObject()) + engine::Vector2{0, 30}), SelectedDark))
        << "a selected dark tile";
    auto* bar = manager->ResultPanel();
    ASSERT_NE(bar, nullptr);
    const auto barColour = manager->currentLevel->titles[0]->color;
    EXPECT_TRUE(Near(Pixel(image, Centre(bar->GetGameObject()) + engine::Vector2{300, 0}), barColour))
        << "the bar in the group's dark colour";
    SDL_FreeSurface(image);
}

}  // namespace

namespace {

TEST_F(LevelScreenshotTest, ReserveTilesFillTheTopRowAfterAFoundGroup) {
    Play(4);  // seven rows and eight tiles in reserve
    Seconds(1);
    for (game::Word* tile : OfGroup(0)) Tap(tile);
    manager->SubmitButtonClick();
    Seconds(2.5);
    const std::string path = std::string(QUADRELLE_BINARY_DIR) + "/screenshots/level_refilled.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::render::RenderSystem::Current().Screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int column = 0; column < 4; ++column) {
        game::Word* tile = At(column, 0);
        ASSERT_NE(tile, nullptr) << column;
        EXPECT_FLOAT_EQ(tile->GetRectTransform().LocalScale().x, 1)
            << "entered at full size, column " << column;
        EXPECT_TRUE(Near(Pixel(image, Centre(tile->GetGameObject()) + engine::Vector2{0, 25}), TileLight))
            << "a tile is drawn in the top cell of column " << column;
    }
    SDL_FreeSurface(image);
}

}  // namespace

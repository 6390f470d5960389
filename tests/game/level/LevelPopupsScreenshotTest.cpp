#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/render/RenderSystem.h"
#include "game/level/FoundGroupsPopup.h"
#include "game/level/KeepPlayingPopup.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/popups/PopupService.h"
#include "game/scenes/LevelPopups.h"
#include "tests/game/level/LevelFixture.h"

namespace {

// The succeeded and keep-playing popups over the level scene, rendered off-screen.
class LevelPopupsScreenshotTest : public game_testing::LevelFixture {
protected:
    engine::GameObject* Popups() {
        Play(1);
        Seconds(1);
        return manager->GetGameObject().Parent()->Find("Popups");
    }
    SDL_Surface* Shoot(const std::string& name) {
        const std::string path = std::string(QUADRELLE_BINARY_DIR) + "/screenshots/" + name + ".png";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::remove(path);
        if (!engine::render::RenderSystem::Current().Screenshot(path)) return nullptr;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return image;
    }
    static SDL_Color Pixel(SDL_Surface* image, engine::Vector2 at) {
        const int x = static_cast<int>(at.x), y = image->h - 1 - static_cast<int>(at.y);
        const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    static bool Near(SDL_Color pixel, engine::Color colour) {
        const auto close = [](Uint8 a, float b) { return std::abs(a - b * 255) < 14; };
        return close(pixel.r, colour.r) && close(pixel.g, colour.g) && close(pixel.b, colour.b);
    }
    static engine::Vector2 Centre(engine::GameObject& object) {
        return engine::automation::UiQuery::ScreenRect(object).Center();
    }
};

TEST_F(LevelPopupsScreenshotTest, TheSucceededPopupRendersItsBarAndClaims) {
    engine::GameObject* popups = Popups();
    ASSERT_NE(popups, nullptr);
    // Every group found, as at the end of a won level.
    auto* found = game::PopupService::GetPopup<game::FoundGroupsPopup>();
    ASSERT_NE(found, nullptr);
    for (game::WinPanel* panel : found->Panels()) panel->GetGameObject().SetActive(true);
    auto* popup = game::BuildLevelSucceedPopup(popups);
    popup->_data.Level = 150;
    popup->_data.Difficulty = game::Difficulty::HARD;
    Frame();
    popup->Show(false);
    Seconds(3);
    SDL_Surface* image = Shoot("level_succeeded");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(popup->_foundGroups->ChildCount(), found->Panels().size()) << "the groups moved into the popup";
    auto& claim2x = popup->_coinButton2x->GetGameObject();
    EXPECT_TRUE(Near(Pixel(image, Centre(claim2x) + engine::Vector2{-120, 0}),
                     engine::Color::FromBytes(96, 178, 112)))
        << "the doubling button in its green";
    const auto bar = Centre(popup->_chapterSlider->GetGameObject());
    EXPECT_TRUE(Near(Pixel(image, bar + engine::Vector2{-220, 0}), engine::Color::FromBytes(232, 176, 46)))
        << "the chapter bar, at 3/7, is gold near its start";
    EXPECT_TRUE(Near(Pixel(image, bar + engine::Vector2{220, 0}), engine::Color::FromBytes(226, 219, 204)))
        << "and bare near its end";
    SDL_FreeSurface(image);
}

TEST_F(LevelPopupsScreenshotTest, TheKeepPlayingPopupRendersItsOfferInTheDark) {
    game::ThemeManager::SetTheme(game::ThemeMode::Dark);
    engine::GameObject* popups = Popups();
    ASSERT_NE(popups, nullptr);
    auto* popup = game::BuildKeepPlayingPopup(popups);
    popup->_data = {150, game::Difficulty::HARD, 1, 0, false};
    Frame();
    popup->Show(false);
    Seconds(2);
    SDL_Surface* image = Shoot("keep_playing_dark");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(
        Near(Pixel(image, Centre(popup->keepPlayingButton->GetGameObject()) + engine::Vector2{-40, 50}),
             engine::Color::FromBytes(96, 164, 240)))
        << "the coin offer in the dark button colour";
    EXPECT_TRUE(Near(Pixel(image, Centre(*popup->_mistakePanel1->Parent()) + engine::Vector2{-400, 0}),
                     engine::Color::FromBytes(36, 39, 52)))
        << "the dark panel";
    SDL_FreeSurface(image);
}

}  // namespace

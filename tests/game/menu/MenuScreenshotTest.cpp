#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/RenderSystem.h"
#include "framework/serialization/CacheSystem.h"
#include "game/menu/MenuManager.h"
#include "game/theme/ThemeManager.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

// The menu as a player at level 15 sees it, rendered off-screen in both looks and kept in the
// build folder to be looked at.
class MenuScreenshotTest : public game_test::MenuFixture {
public:
    SDL_Surface* Shoot(const std::string& name) {
        const std::string path = std::string(QUADRELLE_BINARY_DIR) + "/screenshots/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::remove(path);
        if (!engine::render::RenderSystem::Current().Screenshot(path)) return nullptr;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return image;
    }
    static SDL_Color Pixel(SDL_Surface* image, int x, int yUp) {
        const auto* p =
            static_cast<const Uint8*>(image->pixels) + (image->h - 1 - yUp) * image->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
};

}  // namespace

TEST_F(MenuScreenshotTest, TheRoadInLightAndDark) {
    MakeUser(R"({"coin": 250, "life": 2})");
    game::User::SetLevel(15);
    UseCatalogue(CatalogueJson(40, {16, 18}));
    game::ThemeManager::UseStore(store);
    // Already offered: the dark-mode suggestion would cover the road.
    framework::CacheSystem::DataStorage().Write<std::int32_t>(game::MenuManager::ShowedDarkModeKey, 1);
    LoadMenu();
    Seconds(1.5);
    struct Row {
        const char* file;
        game::ThemeMode mode;
        bool darkPage;
    };
    for (const Row& row : {Row{"menu_light.png", game::ThemeMode::Light, false},
                           Row{"menu_dark.png", game::ThemeMode::Dark, true}}) {
        game::ThemeManager::SetTheme(row.mode);
        Frames(2);
        SDL_Surface* image = Shoot(row.file);
        ASSERT_NE(image, nullptr) << row.file;
        const SDL_Color current = Pixel(image, 540, 700);  // the first circle, level 15
        EXPECT_GT(current.b, 180) << row.file << ": the level to play is blue";
        EXPECT_LT(current.r, 100) << row.file;
        const SDL_Color hard = Pixel(image, 370, 930);  // the second, level 16
        EXPECT_GT(hard.r, 180) << row.file << ": a hard level is red";
        EXPECT_LT(hard.g, 100) << row.file;
        const SDL_Color page = Pixel(image, 80, 1200);
        EXPECT_EQ(page.r < 80, row.darkPage) << row.file;
        SDL_FreeSurface(image);
    }
    Menu()->SetTabIndex(2);
    Frames(2);
    SDL_Surface* soon = Shoot("menu_dark_coming_soon.png");
    ASSERT_NE(soon, nullptr);
    EXPECT_LT(Pixel(soon, 540, 700).b, 80) << "the road is hidden behind the third page";
    SDL_FreeSurface(soon);
}

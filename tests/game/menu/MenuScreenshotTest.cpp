#include <gtest/gtest.h>

#include <cstdint>

#include "framework/serialization/CacheSystem.h"
#include "game/menu/MenuManager.h"
#include "game/theme/ThemeManager.h"
#include "support/Screenshot.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using test_support::Pixel;
using test_support::Shot;

// The menu as a player at level 15 sees it, rendered off-screen in both looks and kept in the
// build folder to be looked at.
class MenuScreenshotTest : public game_test::MenuFixture {};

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
    for (const Row& row :
         {Row{"menu_light", game::ThemeMode::Light, false}, Row{"menu_dark", game::ThemeMode::Dark, true}}) {
        game::ThemeManager::SetTheme(row.mode);
        Frames(2);
        const Shot shot(row.file);
        ASSERT_TRUE(shot.Ok()) << row.file;
        const Pixel current = shot.At(540, 700);  // the first circle, level 15
        EXPECT_GT(current.b, 180) << row.file << ": the level to play is blue";
        EXPECT_LT(current.r, 100) << row.file;
        const Pixel hard = shot.At(370, 930);  // the second, level 16
        EXPECT_GT(hard.r, 180) << row.file << ": a hard level is red";
        EXPECT_LT(hard.g, 100) << row.file;
        const Pixel page = shot.At(80, 1200);
        EXPECT_EQ(page.r < 80, row.darkPage) << row.file;
    }
    Menu()->SetTabIndex(2);
    Frames(2);
    const Shot soon("menu_dark_coming_soon");
    ASSERT_TRUE(soon.Ok());
    EXPECT_LT(soon.At(540, 700).b, 80) << "the road is hidden behind the third page";
}

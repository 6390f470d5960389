/*
 * Opens the daily page once and then switches the look under it, sampling two pixels of a shot in
 * each look. Clock, player, theme store and day records are set before the menu loads, while the
 * theme changes with the page already on the screen, so the test also covers repainting a live
 * page.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/util/DateTime.h"
#include "engine/util/WallClock.h"
#include "framework/serialization/CacheSystem.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "game/daily/DailyManager.h"
#include "game/menu/MenuManager.h"
#include "game/theme/ThemeManager.h"
#include "support/Screenshot.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using engine::DateTime;
using test_support::Pixel;
using test_support::Shot;

// The daily page on 10 April 2025 with four days won, rendered off-screen in both looks and kept
// in the build folder to be looked at.
class DailyScreenshotTest : public game_test::MenuFixture {};

}  // namespace

TEST_F(DailyScreenshotTest, ThePageInLightAndDark) {
    engine::WallClock::Set(DateTime(2025, 4, 10, 12, 0, 0, engine::DateTimeKind::Utc));
    MakeUser(R"({"coin": 250, "life": 5})");
    game::User::SetLevel(15);
    game::ThemeManager::UseStore(store);
    // Marks the offer of the dark look as already shown, so that it does not cover the page in the
    // shots.
    framework::CacheSystem::DataStorage().Write<std::int32_t>(game::MenuManager::ShowedDarkModeKey, 1);
    auto records = framework::CacheSystem::Read<game::DailyChallengesPrefs>();
    for (int day = 1; day <= 4; ++day) records->Add(DateTime(2025, 4, day), game::DailyChallengeState::Completed);
    game::MenuManager* menu = LoadMenu();
    Seconds(1.5);
    menu->SetTabIndex(0);
    Seconds(1);
    struct Row {
        const char* file;
        game::ThemeMode mode;
        bool darkPage;
    };
    for (const Row& row : {Row{"daily_light", game::ThemeMode::Light, false},
                           Row{"daily_dark", game::ThemeMode::Dark, true}}) {
        game::ThemeManager::SetTheme(row.mode);
        // Gives the new look time to reach the screen before the shot is taken.
        Frames(2);
        const Shot shot(row.file);
        ASSERT_TRUE(shot.Ok()) << row.file;
        const Pixel today = shot.AtTop(490, 509);  // the left of the 10th's cell
        // The three limits together pick out purple in both looks: (170, 90, 230) passes, while
        // white fails on its green.
        EXPECT_GT(today.r, 150) << row.file << ": today is selected in purple";
        EXPECT_LT(today.g, 130) << row.file;
        EXPECT_GT(today.b, 190) << row.file;
        const Pixel page = shot.At(20, 1200);
        // Compares two truth values, so both looks are checked by one line: a red of 30 counts as
        // dark, 240 as light.
        EXPECT_EQ(page.r < 80, row.darkPage) << row.file;
    }
}

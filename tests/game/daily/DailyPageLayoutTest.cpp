#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/render/Screen.h"
#include "engine/util/DateTime.h"
#include "engine/util/WallClock.h"
#include "framework/serialization/CacheSystem.h"
#include "game/daily/CalendarDay.h"
#include "game/daily/DailyManager.h"
#include "game/menu/MenuManager.h"
#include "game/player/User.h"
#include "support/UiLayout.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using engine::DateTime;
using engine::Rect;
using engine::automation::UiQuery;

using test_support::Inside;
using test_support::Overlap;

// The daily page opened on a day of the month under test, as a player at the unlock level sees it.
class DailyPageLayoutTest : public game_test::MenuFixture {
public:
    game::DailyManager* OpenPage(int year, int month, int day) {
        engine::WallClock::Set(DateTime(year, month, day, 12, 0, 0, engine::DateTimeKind::Utc));
        MakeUser("");
        game::User::SetLevel(15);
        // The dark look is offered at this level, over the page.
        framework::CacheSystem::DataStorage().Write<std::int32_t>(game::MenuManager::ShowedDarkModeKey, 1);
        game::MenuManager* menu = LoadMenu();
        Seconds(1);
        menu->SetTabIndex(0);
        Seconds(1);
        return engine->FindObjectOfType<game::DailyManager>(true);
    }
    // An object of the page, or the whole screen for "".
    static Rect RectOf(const std::string& name) {
        const std::string path = name.empty() ? "App" : "App/Pages/DailyPage/" + name;
        engine::GameObject* object = UiQuery::FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? UiQuery::ScreenRect(*object) : Rect{};
    }
};

}  // namespace

// Months of four, five and six Monday-first weeks: no day cell lies under the picture, its
// buttons or the play block, and each one takes a tap.
TEST_F(DailyPageLayoutTest, EveryDayOfTheMonthIsClearOfThePictureAndTakesATap) {
    struct Row {
        const char* name;
        int year, month, day;
    };
    const Row rows[] = {
        {"six weeks from a Saturday start", 2025, 3, 31},
        {"six weeks from a Sunday start", 2025, 6, 30},
        {"five weeks", 2025, 4, 10},
        {"four weeks", 2021, 2, 28},
    };
    const char* const below[] = {"PictureFrame", "Zoom", "Collection", "PlayButton", "Progress", "Gift1"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshEngine(row.name);
        game::DailyManager* page = OpenPage(row.year, row.month, row.day);
        ASSERT_NE(page, nullptr);
        const Rect screen = RectOf("");
        for (const engine::Ref<game::CalendarDay>& cell : page->CalendarDays()) {
            engine::GameObject& object = cell->GetGameObject();
            const Rect rect = UiQuery::ScreenRect(object);
            EXPECT_TRUE(Inside(rect, screen)) << object.Name();
            for (const char* other : below)
                EXPECT_FALSE(Overlap(rect, RectOf(other))) << object.Name() << " under " << other;
            EXPECT_TRUE(UiQuery::IsReachable(object)) << object.Name();
        }
    }
}

// The gift captions stand inside the screen, the month's count at the right end too.
TEST_F(DailyPageLayoutTest, TheGiftCaptionsStayOnTheScreen) {
    OpenPage(2025, 3, 31);
    const Rect screen = RectOf("");
    for (const char* name : {"Wins1", "Wins2", "Wins3"}) EXPECT_TRUE(Inside(RectOf(name), screen)) << name;
}

// From 9:16 to 20:9 the calendar and the block under it stand inside the screen's width; on 9:16
// the calendar keeps its full size.
TEST_F(DailyPageLayoutTest, ThePageFitsTheWidthOfEveryPortraitPhone) {
    struct Size {
        const char* name;
        int width, height;
        bool nineBySixteen;
    };
    const Size sizes[] = {
        {"9:16", 1080, 1920, true},    {"9:16 small", 720, 1280, true}, {"19.5:9", 1080, 2340, false},
        {"20:9", 1080, 2400, false},   {"20:9 large", 1440, 3200, false},
    };
    const char* parts[] = {"Month",       "Back",       "Weekday1", "Weekday7", "Calendar", "PictureFrame",
                           "Zoom",        "Collection", "PlayButton", "Progress", "Gift1",  "Gift3",
                           "Wins1",       "Wins3"};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        FreshEngine(size.name);
        engine::render::Screen::SetWindowSize(size.width, size.height);
        game::DailyManager* page = OpenPage(2025, 3, 31);
        ASSERT_NE(page, nullptr);
        const Rect screen = RectOf("");
        ASSERT_EQ(screen.width, size.width);
        for (const char* part : parts) EXPECT_TRUE(Inside(RectOf(part), screen)) << part;
        for (const engine::Ref<game::CalendarDay>& cell : page->CalendarDays())
            EXPECT_TRUE(Inside(UiQuery::ScreenRect(cell->GetGameObject()), screen)) << cell->GetGameObject().Name();
        if (size.nineBySixteen) {
            // The seven columns of 128 with their six gaps of 6, on a screen 1080 units wide.
            EXPECT_NEAR(RectOf("Calendar").width, 932.0f * static_cast<float>(size.width) / 1080, 0.5f);
        }
    }
}

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/automation/UiQuery.h"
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

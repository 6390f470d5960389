/*
 * Opens the menu's daily page on a chosen day and checks the calendar grid, day selection, month
 * arrows and the Play button. OpenPage does the shared work: it fixes the clock, makes the player,
 * loads the menu and returns the page's manager. Day records live in the cache and are written
 * before the page opens, while the day chosen for play travels to the level scene through
 * SceneParameters. That parameter is static, so a test that starts a level more than once has to
 * clear it between runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/PointerEventData.h"
#include "engine/util/DateTime.h"
#include "engine/util/WallClock.h"
#include "framework/serialization/CacheSystem.h"
#include "game/app/SceneParameters.h"
#include "game/daily/CalendarDay.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "game/daily/DailyColors.h"
#include "game/daily/DailyManager.h"
#include "game/lives/OutOfLivesPopup.h"
#include "game/menu/MenuManager.h"
#include "game/player/User.h"
#include "game/theme/ThemeMode.h"
#include "tests/game/menu/MenuFixture.h"

using engine::DateTime;
using engine::DateTimeKind;
using game::CalendarDay;
using game::DailyManager;

namespace {

// The menu's daily page for a player at the unlock level, on a day the test chooses (noon UTC).
class DailyCalendarTest : public game_test::MenuFixture {
public:
    // The order matters: the clock is set first so that the player and the page see the same
    // today, and the level is set before the menu loads, so the daily page is unlocked by then.
    // Tab 0 is the daily page. The result can be null, so callers assert on it before use.
    DailyManager* OpenPage(int year, int month, int day, const std::string& user = "") {
        engine::WallClock::Set(DateTime(year, month, day, 12, 0, 0, DateTimeKind::Utc));
        MakeUser(user);
        game::User::SetLevel(15);
        game::MenuManager* menu = LoadMenu();
        Seconds(1);
        menu->SetTabIndex(0);
        Frames(1);
        return engine->FindObjectOfType<DailyManager>(true);
    }
    // Days of April 2025 recorded before the page opens.
    static void Record(int day, game::DailyChallengeState state) {
        framework::CacheSystem::Read<game::DailyChallengesPrefs>()->Add(DateTime(2025, 4, day), state);
    }
    // Reads the record through the cache and not through the page, so it shows what was kept, not
    // what is drawn.
    game::DailyChallengeState Stored(int day) const {
        return framework::CacheSystem::Read<game::DailyChallengesPrefs>()->GetData(DateTime(2025, 4, day)).State;
    }
    const std::string& SceneName() const { return engine->ActiveScene().Name(); }
    static void Press(game::UIButton& button) {
        engine::input::PointerEventData data;
        button.OnPointerClick(data);
    }
    // A missing object counts as hidden, so an EXPECT_FALSE on it also passes when the object
    // isn't there.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
};

}  // namespace

TEST_F(DailyCalendarTest, TheGridStartsOnMondayWithTodaySelected) {
    struct Row {
        const char* name;
        int year, month, day;
        int placeHolders;
        int days;
    };
    // The placeholders are the empty cells before the 1st, counted from Monday. 1 June 2025 is a
    // Sunday, which gives 6; 1 September 2025 is a Monday, which gives 0.
    const Row rows[] = {
        {"a month starting on Sunday", 2025, 6, 15, 6, 30},
        {"a month starting on Monday", 2025, 9, 10, 0, 30},
        {"a month starting on Tuesday", 2025, 4, 10, 1, 30},
        {"a leap February starting on Thursday", 2024, 2, 29, 3, 29},
    };
    for (const Row& row : rows) {
        // Starts over for each row, because the page takes its month from the clock that OpenPage
        // sets.
        FreshEngine(row.name);
        DailyManager* page = OpenPage(row.year, row.month, row.day);
        ASSERT_NE(page, nullptr) << row.name;
        EXPECT_EQ(page->PlaceHolderCount(), row.placeHolders) << row.name;
        ASSERT_EQ(static_cast<int>(page->CalendarDays().size()), row.days) << row.name;
        ASSERT_TRUE(page->SelectedDate().has_value()) << row.name;
        EXPECT_EQ(*page->SelectedDate(), DateTime(row.year, row.month, row.day)) << row.name;
        EXPECT_TRUE(page->Day(row.day)->IsSelected()) << row.name;
        EXPECT_EQ(page->Day(row.day)->GetGameObject().Name(), "Day" + std::to_string(row.day)) << row.name;
        // The day before must not be selected too. The guard keeps Day(0) from being asked for.
        if (row.day > 1) EXPECT_FALSE(page->Day(row.day - 1)->IsSelected()) << row.name;
    }
}

TEST_F(DailyCalendarTest, DaysToComeAreFadedAndCannotBeSelected) {
    DailyManager* page = OpenPage(2025, 4, 10);
    ASSERT_NE(page, nullptr);
    CalendarDay* past = page->Day(9);
    CalendarDay* future = page->Day(11);
    ASSERT_TRUE(past && future);
    EXPECT_EQ(future->dayText->GetColor(), game::daily_colors::Future.light);
    // Checked before the day is selected, since selection turns its text white, as seen further
    // down.
    EXPECT_EQ(past->dayText->GetColor(), game::daily_colors::Day.light);

    // Called directly, without a click, so the refusal has to come from the day itself.
    future->SelectDay();
    EXPECT_FALSE(future->IsSelected());
    EXPECT_EQ(*page->SelectedDate(), DateTime(2025, 4, 10)) << "a day to come leaves the selection where it was";

    past->SelectDay();
    EXPECT_TRUE(past->IsSelected());
    EXPECT_FALSE(page->Day(10)->IsSelected());
    EXPECT_EQ(*page->SelectedDate(), DateTime(2025, 4, 9));
    EXPECT_EQ(past->dayText->GetColor(), engine::Color::White());

    // The future day is still unselected, so a change of theme gives it the faded colour of the
    // dark set.
    future->ApplyTheme(game::ThemeMode::Dark);
    EXPECT_EQ(future->dayText->GetColor(), game::daily_colors::Future.dark);
}

TEST_F(DailyCalendarTest, TheArrowsKeepToTodaysMonthAndTheTwoBefore) {
    struct Step {
        int months;  // -1 back, +1 next
        int month;
        bool back, next, play;
    };
    // The month in between switches Play off; the earliest month leaves it as it was.
    const Step steps[] = {
        {0, 4, true, false, true},  {-1, 3, true, true, false}, {-1, 2, false, true, false},
        {+1, 3, true, true, false}, {+1, 4, true, false, true},
    };
    DailyManager* page = OpenPage(2025, 4, 10);
    ASSERT_NE(page, nullptr);
    for (const Step& step : steps) {
        // The steps build on each other: April, back to March and February, then forward to March
        // and April again. A step of 0 checks the page as it opened, and reordering the rows would
        // change what the later ones see.
        if (step.months < 0) page->PreviousMonth();
        if (step.months > 0) page->NextMonth();
        const std::string where = "month " + std::to_string(step.month);
        EXPECT_EQ(page->CurrentDate().Month(), step.month) << where;
        EXPECT_EQ(Shown(page->backButton), step.back) << where;
        EXPECT_EQ(Shown(page->nextButton), step.next) << where;
        EXPECT_EQ(page->playButton->Interactable(), step.play) << where;
    }
    EXPECT_TRUE(page->Day(10)->IsSelected()) << "back in April, today is selected again";
}

TEST_F(DailyCalendarTest, PlayStartsTodayAndAnUnlockedDayWithoutAnAd) {
    struct Row {
        const char* name;
        int day;
        game::DailyChallengeState before;
    };
    const Row rows[] = {{"today is free", 10, game::DailyChallengeState::None},
                        {"a day unlocked on an earlier visit", 3, game::DailyChallengeState::Waiting}};
    for (const Row& row : rows) {
        FreshEngine(row.name);
        // The record has to be in the cache before OpenPage. Day 3 is past, and its Waiting state
        // is what spares it the unlock marker.
        Record(row.day, row.before);
        DailyManager* page = OpenPage(2025, 4, 10);
        ASSERT_NE(page, nullptr) << row.name;
        page->Day(row.day)->SelectDay();
        EXPECT_TRUE(page->playButton->Interactable()) << row.name;
        EXPECT_FALSE(Shown(page->priceImage)) << row.name << ": no unlock marker";
        Press(*page->playButton);
        // Leaves time for the level scene to load before its name is read.
        Seconds(2);
        EXPECT_EQ(SceneName(), DailyManager::LevelScene) << row.name;
        ASSERT_TRUE(game::SceneParameters::selectedDate.has_value()) << row.name;
        EXPECT_EQ(*game::SceneParameters::selectedDate, DateTime(2025, 4, row.day)) << row.name;
        // Cleared so that the next row can't pass its has_value check on the date left by this
        // one.
        game::SceneParameters::selectedDate.reset();
    }
}

TEST_F(DailyCalendarTest, APastDayWantsAnAdAndWithoutOneNothingHappens) {
    // The ad service is set up before the page opens, but it has no ad to show in this test, so
    // the unlock can't be completed.
    MakeAds();
    DailyManager* page = OpenPage(2025, 4, 10);
    ASSERT_NE(page, nullptr);
    page->Day(3)->SelectDay();
    EXPECT_TRUE(page->playButton->Interactable());
    EXPECT_TRUE(Shown(page->priceImage)) << "the unlock marker";
    Press(*page->playButton);
    // The same wait as in the test where Play does start a level, so still being in the menu means
    // that no load was under way.
    Seconds(2);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(Stored(3), game::DailyChallengeState::None) << "no ad watched, nothing unlocked";
    EXPECT_FALSE(game::SceneParameters::selectedDate.has_value());
}

TEST_F(DailyCalendarTest, AWonDayCannotBePlayedAgain) {
    Record(4, game::DailyChallengeState::Completed);
    DailyManager* page = OpenPage(2025, 4, 10);
    ASSERT_NE(page, nullptr);
    // A completed record brings out the check icon. Day 5, just as past but without a record,
    // serves as the contrast.
    CalendarDay* won = page->Day(4);
    EXPECT_TRUE(Shown(won->checkIcon));
    EXPECT_FALSE(Shown(page->Day(5)->checkIcon));
    won->SelectDay();
    EXPECT_FALSE(page->playButton->Interactable());
    EXPECT_FALSE(Shown(page->priceImage));
}

TEST_F(DailyCalendarTest, WithoutLivesPlayOpensTheOutOfLivesPopup) {
    // Today needs no unlocking, so the empty lives are the one thing that stops Play here.
    DailyManager* page = OpenPage(2025, 4, 10, R"({"life": 0, "coin": 0})");
    ASSERT_NE(page, nullptr);
    Press(*page->playButton);
    Seconds(2);
    auto* popup = engine->FindObjectOfType<game::OutOfLivesPopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_FALSE(game::SceneParameters::selectedDate.has_value());
}

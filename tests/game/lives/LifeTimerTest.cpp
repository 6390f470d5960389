/*
 * Checks the life countdown in the real menu, both for time spent away from the game and for time
 * that passes while it runs. Start sets a fixed clock, builds a player record and loads the menu.
 * ComeBackAfter then moves the record's life_spent_at stamp and toggles focus, so a long absence
 * costs one frame. Mark has to come before the step under test, because Gained counts from the
 * last Mark.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Application.h"
#include "game/clock/TimerController.h"
#include "game/lives/LifeTimer.h"
#include "tests/game/menu/MenuFixture.h"

using game::LifeTimer;
using game::TimerController;

namespace {

constexpr double Period = 1800;

class LifeTimerTest : public game_test::MenuFixture {
public:
    // The menu over a record with these lives; the player record refills them.
    LifeTimer* Start(int lives) {
        TimerController::Instance()->Initialize(
            engine::DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
        // The record has to exist before the menu loads, since the timer shows its lives as soon
        // as the menu has started.
        users = MakeUser("{\"life\": " + std::to_string(lives) + "}");
        LoadMenu();
        LifeTimer* timer = LifeTimer::Instance();
        Frames(2);
        return timer;
    }
    // Away from the game: the stamp lies this many seconds back, then focus comes back.
    void ComeBackAfter(double seconds) {
        // A negative argument puts the stamp ahead of the clock: -600 means ten minutes in the
        // future.
        users->user->life_spent_at = TimerController::Now().AddSeconds(-seconds);
        engine::Application::SetFocus(false);
        engine::Application::SetFocus(true);
        Frames(1);
    }
    std::string Timer(LifeTimer* timer) const { return timer->timerText->GetText(); }
    std::string Count(LifeTimer* timer) const { return timer->lifeAmountText->GetText(); }

    // Lives gained since the last Mark.
    int Gained() const { return users->user->Life() - _marked; }
    void Mark() { _marked = users->user->Life(); }

    game::UserManager* users = nullptr;

private:
    int _marked = 0;
};

}  // namespace

TEST_F(LifeTimerTest, FullLivesShowMaxAndTheMaximum) {
    struct Row {
        int lives;
        const char* count;
    };
    for (const Row& row : {Row{3, "3"}, Row{5, "3"}}) {
        FreshEngine("lives " + std::to_string(row.lives));
        LifeTimer* timer = Start(row.lives);
        EXPECT_EQ(Timer(timer), "MAX") << row.lives;
        EXPECT_EQ(Count(timer), row.count) << row.lives;

    }
}

TEST_F(LifeTimerTest, TimeAwayRefillsOnFocus) {
    struct Row {
        const char* name;
        int lives;
        int fills;
        const char* timer;
        const char* count;
    };
    const Row rows[] = {
        {"one short of full: full, and the refill stops there", 2, 1, "MAX", "3"},
        {"none: two lives and half a period to go", 0, 2, "14:59", "2"},
    };
    for (const Row& row : rows) {
        FreshEngine(row.name);
        LifeTimer* timer = Start(row.lives);
        Mark();
        // 2.5 periods are 4500 s. From no lives, two periods give two lives and 900 s remain,
        // which reads 14:59 after the frame in ComeBackAfter. From two lives, one period reaches
        // the maximum of three and the rest of the time is dropped.
        ComeBackAfter(2.5 * Period);
        EXPECT_EQ(Gained(), row.fills) << row.name;
        EXPECT_EQ(Timer(timer), row.timer) << row.name;
        EXPECT_EQ(Count(timer), row.count) << row.name;
    }
}

TEST_F(LifeTimerTest, AStampInTheFutureRestartsThePeriod) {
    LifeTimer* timer = Start(1);
    Mark();
    ComeBackAfter(-600);
    const double sinceStamp = (TimerController::Now() - users->user->life_spent_at).TotalSeconds();
    EXPECT_GE(sinceStamp, 0);
    EXPECT_LT(sinceStamp, 0.1) << "stamped when focus came back";
    EXPECT_EQ(Gained(), 0);
    EXPECT_EQ(Timer(timer), "29:59");
}

TEST_F(LifeTimerTest, TheCountdownRunsDownAndALifeArrivesAtZero) {
    LifeTimer* timer = Start(1);
    // 65 s are left on return, and a frame later the text has dropped the fraction and reads
    // 01:04. The 66 s below cross zero, so a life arrives and a new 30 minute period begins.
    ComeBackAfter(Period - 65);
    EXPECT_EQ(Timer(timer), "01:04");
    Mark();
    Seconds(66);
    EXPECT_EQ(Gained(), 1);
    EXPECT_EQ(Count(timer), "2");
    EXPECT_EQ(Timer(timer).substr(0, 2), "29");
}

/*
 * Checks the keyed stopwatches of LoadingTimeTracker, which is static, on a clock that stands
 * still until a test adds seconds to `now`.
 */
#include <gtest/gtest.h>

#include "game/startup/GameFixture.h"
#include "game/startup/LoadingTimeTracker.h"

namespace {

using game::LoadingTimeTracker;

class LoadingTimeTrackerTest : public game_test::GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        // Set after the base set-up, which resets the static holders; the lambda reads `now`
        // afresh at each call.
        LoadingTimeTracker::SetTimeSource([this] { return now; });
    }
    double now = 100;
};

TEST_F(LoadingTimeTrackerTest, WholeSecondsRoundHalvesToEven) {
    const struct {
        double seconds;
        int whole;
    } rows[] = {{2.5, 2}, {3.5, 4}, {0.4, 0}, {2.6, 3}};
    // 2.5 and 3.5 both lie halfway and go to the even neighbours 2 and 4, where rounding halves up
    // would give 3 for the first.
    for (const auto& row : rows) {
        LoadingTimeTracker::StartTimer("All");
        now += row.seconds;
        EXPECT_EQ(LoadingTimeTracker::EndTimer("All"), row.whole) << row.seconds;
        EXPECT_EQ(LoadingTimeTracker::GetLastResult("All"), row.whole);
    }
    EXPECT_TRUE(Logged("[LoadingTime] 'All' took 3 s"));
}

TEST_F(LoadingTimeTrackerTest, AnUnstartedKeyWarnsAndGivesZero) {
    EXPECT_EQ(LoadingTimeTracker::EndTimer("InitRemote"), 0);
    EXPECT_TRUE(Logged("LoadingTimeTracker: No timer for 'InitRemote'. Did you call StartTimer?"));
    EXPECT_FALSE(LoadingTimeTracker::GetLastResult("InitRemote"));
}

TEST_F(LoadingTimeTrackerTest, StartingAgainRestartsAndEndingForgetsTheStopwatch) {
    LoadingTimeTracker::StartTimer("UserManager");
    now += 5;
    LoadingTimeTracker::StartTimer("UserManager");
    now += 1;
    EXPECT_EQ(LoadingTimeTracker::EndTimer("UserManager"), 1);
    // The second end finds no stopwatch and gives 0, yet the stored result stays 1.
    EXPECT_EQ(LoadingTimeTracker::EndTimer("UserManager"), 0);
    EXPECT_EQ(LoadingTimeTracker::GetAllResults(), (std::map<std::string, int>{{"UserManager", 1}}));
    LoadingTimeTracker::ResetAll();
    EXPECT_TRUE(LoadingTimeTracker::GetAllResults().empty());
}

}  // namespace

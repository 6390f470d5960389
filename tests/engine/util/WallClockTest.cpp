/*
 * Checks a process-wide clock that reads the system time until it is set, and afterwards reports
 * the set instant plus the real time an engine has been stepped. Without a live engine the set
 * instant stands still. The clock and the local zone are static state, so the fixture resets both
 * after each test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/loop/Engine.h"
#include "engine/util/LocalTimeZone.h"
#include "engine/util/WallClock.h"

namespace engine {
namespace {

class WallClockTest : public ::testing::Test {
protected:
    // A set clock or fixed zone would otherwise leak into the next test.
    void TearDown() override {
        WallClock::Reset();
        LocalTimeZone::Reset();
    }
    // One minute before midnight, so 60 stepped seconds are enough to change the day.
    const DateTime start{2025, 3, 5, 23, 59, 0, DateTimeKind::Utc};
};

TEST_F(WallClockTest, UnsetReadsTheSystemClock) {
    EXPECT_FALSE(WallClock::IsSet());
    const auto system = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const DateTime now = WallClock::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    // The system clock was read just before, so five seconds of slack covers a slow run.
    EXPECT_NEAR(static_cast<double>(now.ToUnixMilliseconds()), static_cast<double>(system), 5000.0);
}

TEST_F(WallClockTest, SetWithoutAnEngineHoldsStill) {
    WallClock::Set(start);
    EXPECT_TRUE(WallClock::IsSet());
    EXPECT_EQ(WallClock::UtcNow(), start);
    EXPECT_EQ(WallClock::UtcNow(), start);
    WallClock::Reset();
    EXPECT_FALSE(WallClock::IsSet());
    EXPECT_GT(WallClock::UtcNow().Year(), 2024);
}

TEST_F(WallClockTest, AdvancesWithTheSteppedEngine) {
    Engine engine;
    engine.Step(2.0);
    // Set anchors to the engine's present time: the 2 seconds already stepped do not count, and
    // the next half second gives start + 0.5.
    WallClock::Set(start);
    EXPECT_EQ(WallClock::UtcNow(), start);
    engine.Step(0.5);
    EXPECT_EQ(WallClock::UtcNow(), start.AddSeconds(0.5));
    engine.StepSeconds(60);
    // Crossed midnight into 6 March.
    EXPECT_GE(WallClock::UtcNow(), start.AddSeconds(60.5));
    EXPECT_EQ(WallClock::UtcNow().Day(), 6);
    EXPECT_EQ(WallClock::UtcNow(), start.AddSeconds(engine.RealNow() - 2.0));
}

TEST_F(WallClockTest, SetBeforeTheEngineCountsFromItsStart) {
    WallClock::Set(start);
    Engine engine;
    engine.Step(1.25);
    EXPECT_EQ(WallClock::UtcNow(), start.AddSeconds(1.25));
    // Time scale does not touch the wall clock.
    engine.SetTimeScale(0);
    engine.Step(1.0);
    EXPECT_EQ(WallClock::UtcNow(), start.AddSeconds(2.25));
}

TEST_F(WallClockTest, ALaterEngineCountsFromItsOwnStart) {
    {
        Engine first;
        first.Step(5.0);
        WallClock::Set(start);
        first.Step(1.0);
        EXPECT_EQ(WallClock::UtcNow(), start.AddSeconds(1.0));
    }
    // With the first engine gone, its elapsed second no longer counts and the clock is back at the
    // set instant.
    EXPECT_EQ(WallClock::UtcNow(), start);
    // Likely at the same address as the first; its clock starts again at zero.
    Engine second;
    second.Step(2.0);
    EXPECT_EQ(WallClock::UtcNow(), start.AddSeconds(2.0));
}

TEST_F(WallClockTest, TwoSteppedRunsReadTheSameTimes) {
    std::vector<DateTime> runs[2];
    for (auto& readings : runs) {
        WallClock::Set(start);
        Engine engine;
        for (int i = 0; i < 120; ++i) {
            engine.StepFrames(1);
            readings.push_back(WallClock::UtcNow());
        }
    }
    // Equal readings show that a stepped run takes nothing from the system clock.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(WallClockTest, LocalTimeFollowsTheZone) {
    LocalTimeZone::SetFixedOffset(TimeSpan(9, 0, 0));
    WallClock::Set(start);
    EXPECT_EQ(WallClock::LocalOffset(), TimeSpan(9, 0, 0));
    // 23:59 UTC plus nine hours is 08:59 on the next day.
    EXPECT_EQ(WallClock::Now(), DateTime(2025, 3, 6, 8, 59, 0));
    EXPECT_EQ(WallClock::Now().Kind(), DateTimeKind::Local);
    // A local instant given to Set is converted.
    WallClock::Set(DateTime(2025, 3, 6, 9, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2025, 3, 6, 0, 0, 0));
}

}  // namespace
}  // namespace engine

/*
 * Drives timers and cooldowns through TimerManager on a clock the tests move by hand, and checks
 * when their events come and how much time they have counted. A started timer is queued and joins
 * at the end of the next Update, so the first Tick after a start adds no time to it and counting
 * begins with the second. Static state is reset before and after every test, so timers from one
 * test do not reach the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/StaticState.h"
#include "framework/timer/Cooldown.h"
#include "framework/timer/TimerManager.h"
#include "support/EngineFixture.h"

using namespace framework;

namespace {

class TimerManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        TimerManager::Update();  // records the start times, as the clock's first tick does
    }
    void TearDown() override {
        StaticState::ResetAll();
        EngineFixture::TearDown();
    }
    // 0.3 s of frames, then the tick.
    void Tick() {
        // The clock moves first, so the Update after it measures a delta of 0.3 s.
        engine->StepSeconds(0.3);
        TimerManager::Update();
    }
};

TEST_F(TimerManagerTest, OneSecondCooldownCountsDownByTicksAndElapsesOnTheFourthTickAfterJoining) {
    Cooldown cooldown(1.0f, false);
    std::vector<float> updates;
    int elapsed = 0;
    cooldown.Updated.Subscribe([&](float v) { updates.push_back(v); });
    cooldown.Elapsed.Subscribe([&] { ++elapsed; });
    cooldown.Start();
    Tick();  // joins at the end of this tick
    EXPECT_TRUE(updates.empty());
    // The remainder goes 1.0, 0.7, 0.4, 0.1. One more tick would take it to -0.2, so the cooldown
    // elapses there and its value stops at 0.
    for (int i = 0; i < 3; ++i) Tick();
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_NEAR(updates[0], 0.7f, 1e-3);
    EXPECT_NEAR(updates[1], 0.4f, 1e-3);
    EXPECT_NEAR(updates[2], 0.1f, 1e-3);
    // The float remainder is only close to 0.1, so this exact comparison needs the span to come
    // out in whole milliseconds.
    EXPECT_EQ(cooldown.TimeSpan().TotalMilliseconds(), 100.0);
    EXPECT_EQ(elapsed, 0);
    Tick();
    EXPECT_EQ(elapsed, 1);
    EXPECT_EQ(cooldown.Value(), 0.0f);
    EXPECT_FALSE(cooldown.IsRunning());
    EXPECT_EQ(TimerManager::Count(), 0u) << "removed at the end of the tick it elapsed in";
}

TEST_F(TimerManagerTest, StartNeedsAPositiveIntervalAndAnIdleTimer) {
    for (float interval : {0.0f, -1.0f}) {
        Cooldown cooldown(interval, false);
        int started = 0;
        cooldown.Started.Subscribe([&] { ++started; });
        cooldown.Start();
        EXPECT_EQ(started, 0) << interval;
    }
    Cooldown running(2.0f, false);
    int started = 0;
    running.Started.Subscribe([&] { ++started; });
    running.Start();
    // Starting a running timer is ignored, so Started is not raised a second time.
    running.Start();
    EXPECT_EQ(started, 1);
}

TEST_F(TimerManagerTest, AddSecondsCases) {
    struct Row {
        const char* name;
        bool start;
        float seconds;
        float value;
        int elapsed;
        bool running;
    };
    // Positive seconds shorten the remainder: 10 - 2 = 8, while 10 - 15 stops at 0. Negative ones
    // lengthen it, but 10 + 5 is held at the interval of 10. The last row is not started, so
    // nothing remains and it elapses at once. No tick runs in this test: the whole effect comes
    // from AddSeconds itself.
    const std::vector<Row> rows = {
        {"fewer than remain", true, 2, 8, 0, true},
        {"more than remain elapses once", true, 15, 0, 1, false},
        {"negative adds, capped at the interval", true, -5, 10, 0, true},
        {"idle cooldown elapses: nothing remains", false, 1, 0, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Cooldown cooldown(10.0f, false);
        int elapsed = 0, stopped = 0;
        cooldown.Elapsed.Subscribe([&] { ++elapsed; });
        cooldown.Stopped.Subscribe([&] { ++stopped; });
        if (row.start) cooldown.Start();
        cooldown.AddSeconds(row.seconds);
        EXPECT_FLOAT_EQ(cooldown.Value(), row.value);
        EXPECT_EQ(elapsed, row.elapsed);
        EXPECT_EQ(stopped, 0);
        EXPECT_EQ(cooldown.IsRunning(), row.running);
    }
}

TEST_F(TimerManagerTest, AddedDeltaTimeReachesOnlyTheFirstRunningTimer) {
    auto a = TimerManager::CreateTimer(100, 0, 1);
    auto b = TimerManager::CreateTimer(100, 0, 1);
    a->Start();
    b->Start();
    Tick();
    TimerManager::AddDeltaTime(5);
    Tick();
    // The timer that joined first takes the extra time, 5 + 0.3 = 5.3 s, and the second gets the
    // plain delta.
    EXPECT_NEAR(a->Time(), 5.3f, 1e-3);
    EXPECT_NEAR(b->Time(), 0.3f, 1e-3);
}

TEST_F(TimerManagerTest, ElapsedHandlerThatRestartsKeepsTheTimerRegistered) {
    auto timer = TimerManager::CreateTimer(0.5f, 0, 1);
    int elapsed = 0;
    timer->Elapsed().Subscribe([&](ITimer& t) {
        if (++elapsed == 1) t.Start();
    });
    timer->Start();
    // Tick 1 joins, tick 2 counts 0.3 s, and tick 3 reaches 0.6 s, past the interval of 0.5, so
    // the handler restarts the timer inside that tick. Counting begins again on tick 4, which puts
    // the second elapse on tick 5.
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(elapsed, 1);
    EXPECT_TRUE(TimerManager::Contains(timer)) << "removal and re-addition were queued in that order";
    Tick();
    Tick();
    EXPECT_EQ(elapsed, 2);
    EXPECT_FALSE(TimerManager::Contains(timer));
}

TEST_F(TimerManagerTest, ThrowingHandlerEndsTheTickWithChangesQueuedAndTimesUnrecorded) {
    auto thrower = TimerManager::CreateTimer(100, 0, 1);
    auto later = TimerManager::CreateTimer(100, 0, 1);
    thrower->Start();
    later->Start();
    Tick();
    bool armed = true;
    // This timer joined ahead of `later`, so its exception leaves the loop before `later` gets its
    // turn.
    thrower->Updated().Subscribe([&](ITimer&) {
        if (armed) throw std::runtime_error("handler failed");
    });
    auto joiner = TimerManager::CreateTimer(100, 0, 1);
    joiner->Start();
    engine->StepSeconds(0.3);
    EXPECT_THROW(TimerManager::Update(), std::runtime_error);
    EXPECT_NEAR(later->Time(), 0.0f, 1e-6) << "later timers are not advanced";
    EXPECT_FALSE(TimerManager::Contains(joiner)) << "queued change still queued";
    armed = false;
    Tick();
    EXPECT_NEAR(later->Time(), 0.6f, 1e-3) << "the next delta spans both intervals";
    EXPECT_TRUE(TimerManager::Contains(joiner));
}

TEST_F(TimerManagerTest, PausedManagerDoesNotMakeUpPausedTime) {
    auto timer = TimerManager::CreateTimer(100, 0, 1);
    timer->Start();
    Tick();
    TimerManager::SetPaused(true);
    Tick();
    Tick();
    TimerManager::SetPaused(false);
    Tick();
    // Times are still recorded while the manager is paused; otherwise this tick would add 0.9 s.
    EXPECT_NEAR(timer->Time(), 0.3f, 1e-3);
}

TEST_F(TimerManagerTest, DelayAboveTheIntervalNeverReports) {
    auto timer = std::make_shared<TimerManager::Timer>(1.0f, 2.0f, 1.0f);
    int reports = 0;
    timer->Updated().Subscribe([&](ITimer&) { ++reports; });
    timer->Elapsed().Subscribe([&](ITimer&) { ++reports; });
    TimerManager::AddTimer(timer);
    timer->Start();
    // One tick to join and eleven that count make 3.3 s, past both the interval of 1 s and the
    // delay of 2 s.
    for (int i = 0; i < 12; ++i) Tick();
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(timer->IsRunning());
}

TEST_F(TimerManagerTest, PausedTimerKeepsItsCountAndStillReports) {
    auto timer = TimerManager::CreateTimer(100, 0, 1);
    std::vector<float> pausedDurations;
    int updates = 0;
    timer->Paused().Subscribe([&](ITimer&, bool, float duration) { pausedDurations.push_back(duration); });
    timer->Updated().Subscribe([&](ITimer&) { ++updates; });
    timer->Start();
    Tick();
    Tick();
    timer->Pause(true);
    Tick();
    Tick();
    EXPECT_NEAR(timer->Time(), 0.3f, 1e-3);
    // One update came from the running tick and two from the paused ones. Resuming raises Paused
    // again, this time with the length of the pause, 2 x 0.3 s.
    EXPECT_EQ(updates, 3);
    timer->Pause(false);
    ASSERT_EQ(pausedDurations.size(), 2u);
    EXPECT_NEAR(pausedDurations[1], 0.6f, 1e-3);
}

}  // namespace

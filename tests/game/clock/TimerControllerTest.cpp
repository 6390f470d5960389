/*
 * Drives the game clock through simulated engine frames and checks what it reports to registered
 * receivers. A test registers receivers, gives the clock a base time with Initialize, then steps
 * frames, and the receivers append to one journal whose order is compared with the expected calls.
 * Registration may come before Initialize, but no tick is delivered until the base is set. The
 * first tick falls in the first frame stepped after that, and later ones follow at InvokeTime
 * intervals. The remaining tests call the static time functions directly, without a receiver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "framework/json/DateTimeParser.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/timer/TimerManager.h"
#include "game/clock/TimerController.h"
#include "game/startup/GameFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::TimerController;

// Writes what it receives into a shared journal, and can act on the clock while it is called.
class Receiver : public game::IUpdateable {
public:
    Receiver(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name)), _journal(journal) {}
    void OnUpdated() override {
        // The name is written before the callback runs, so a receiver that unregisters itself
        // still leaves a trace of this call.
        _journal.push_back(_name);
        if (onUpdated) onUpdated();
    }
    void OnFocused(bool focus, float seconds) override {
        // Adding 0.5 before the cast rounds to the nearest whole second, so an absence measured as
        // 119.98 s is still written as 120.
        _journal.push_back(_name + (focus ? " in " : " out ") +
                           std::to_string(static_cast<int>(seconds + 0.5f)));
    }
    std::function<void()> onUpdated;

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

// A receiver that is a scene object.
class ReceiverComponent : public engine::Component, public game::IUpdateable {
public:
    void OnUpdated() override { ++ticks; }
    void OnFocused(bool, float) override {}
    int ticks = 0;
};

class TimerControllerTest : public game_test::GameFixture {
protected:
    // Dereferences the instance unchecked, so it must not be called once the clock's object has
    // been destroyed; Instance() is null from then on.
    TimerController& Clock() { return *TimerController::Instance(); }
    // Runs frames until the tick has run `count` more times.
    void Ticks(int count) { engine->StepSeconds(TimerController::InvokeTime * count - 0.01); }
    std::vector<std::string> journal;
};

// At most two units are shown, and a second unit of zero is left out: 3661 s gives "1h 01m"
// without its last second, 3600 s just "1h". Values are cut, not rounded, so 86399.9 s stays "23h
// 59m" instead of becoming a day. Negative time reads as "00s", and a number too large to split
// gives an empty text.
TEST_F(TimerControllerTest, CountdownTextTable) {
    const struct {
        float seconds;
        const char* text;
    } rows[] = {
        {0, "00s"},        {7, "07s"},        {59, "59s"},           {60, "1m"},     {61, "1m 01s"},
        {600, "10m"},      {3600, "1h"},      {3661, "1h 01m"},      {36000, "10h"}, {86400, "1d"},
        {93600, "1d 02h"}, {90061, "1d 01h"}, {86399.9f, "23h 59m"}, {-5, "00s"},    {1e30f, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TimerController::GetRemainingTime(row.seconds), row.text) << row.seconds;
}

TEST_F(TimerControllerTest, NowIsTheBasePlusUnscaledSecondsSinceItWasSet) {
    engine->StepSeconds(5);  // time before the base is set does not count
    const DateTime base(2026, 3, 5, 12, 0, 0, DateTimeKind::Utc);
    Clock().Initialize(base);
    EXPECT_EQ(TimerController::Now(), base);
    // With scaled time frozen, 60 frames still have to move the clock by one second, because it
    // counts unscaled time.
    engine->SetTimeScale(0);
    engine->StepFrames(60);
    EXPECT_NEAR((TimerController::Now() - base).TotalSeconds(), 1.0, 1e-6);
}

TEST_F(TimerControllerTest, SecondsToTheEndOfTheDay) {
    // No frame is stepped between Initialize and the reads below, so Now() stays at the base and
    // exact results can be expected.
    Clock().Initialize(DateTime(2026, 3, 5, 23, 59, 30, DateTimeKind::Utc));
    EXPECT_FLOAT_EQ(TimerController::GetRemainingSeconds(TimerController::Now(), -1), 30);
    // The type of the second argument matters: the integer 2 comes out as 120 s, while 25.0f below
    // is taken as seconds, leaving 25 - 10 = 15. The -1 above asks for the time to midnight.
    EXPECT_FLOAT_EQ(TimerController::GetRemainingSeconds(TimerController::Now(), 2), 120);
    // A cooldown that ended in the past is held at 0, whereas the elapsed time of a future moment
    // below goes negative.
    EXPECT_FLOAT_EQ(TimerController::GetCooldownTotalSeconds(TimerController::Now().AddSeconds(-10)), 0);
    EXPECT_FLOAT_EQ(TimerController::GetRemainingSeconds(TimerController::Now().AddSeconds(-10), 25.0f), 15);
    EXPECT_FLOAT_EQ(TimerController::GetElapsedTotalSeconds(TimerController::Now().AddSeconds(40)), -40);
    // Exactly at midnight the day that is starting counts in full: 86400 s, not 0.
    Clock().Initialize(DateTime(2026, 3, 6, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_FLOAT_EQ(TimerController::GetRemainingSeconds(TimerController::Now(), -1), 86400);
}

TEST_F(TimerControllerTest, TicksReachReceiversInOrderOnceEachAndStoreTheTickTime) {
    Receiver a("a", journal), b("b", journal);
    TimerController::Register(a);
    TimerController::Register(b);
    // A second registration of the same receiver is ignored and does not change its place, so the
    // journal shows "a" once per tick.
    TimerController::Register(a);
    const DateTime base(2026, 3, 5, 12, 0, 0, DateTimeKind::Utc);
    Clock().Initialize(base);
    engine->StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    // Ticks stops 0.01 s short of the full interval, which keeps rounding from letting in an extra
    // tick after the one already run by the frame above.
    Ticks(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "b"}));
    const auto stored = framework::CacheSystem::DataStorage().Read(TimerController::LastTimeKey);
    ASSERT_TRUE(stored);
    // The stored time belongs to the second tick, about 0.3 s after the base. The tolerance of
    // 0.05 s is three frames, since a tick can only run on a frame boundary.
    EXPECT_NEAR((framework::DateTimeParser::From(*stored) - base).TotalSeconds(), 0.3, 0.05);
}

TEST_F(TimerControllerTest, NoTickBeforeTheClockStarts) {
    Receiver a("a", journal);
    TimerController::Register(a);
    engine->StepSeconds(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(TimerController::IsStarted());
}

TEST_F(TimerControllerTest, ChangesDuringATickSkipNoOtherReceiver) {
    Receiver a("a", journal), b("b", journal), c("c", journal), d("d", journal), late("late", journal);
    a.onUpdated = [&] { TimerController::Unregister(a); };   // itself
    b.onUpdated = [&] { TimerController::Unregister(c); };   // one later in the list
    d.onUpdated = [&] { TimerController::Register(late); };  // joins this very pass
    for (auto* r : {&a, &b, &c, &d}) TimerController::Register(*r);
    Clock().Initialize(DateTime(2026, 3, 5, DateTimeKind::Utc));
    engine->StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "d", "late"}));
    journal.clear();
    // In this second pass b removes c again and d adds late again. Both repeats must change
    // nothing, so late appears once.
    Ticks(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "d", "late"}));
}

TEST_F(TimerControllerTest, ADestroyedReceiverIsNeverCalled) {
    auto* object = engine::GameObject::Create("Offers");
    auto* receiver = object->AddComponent<ReceiverComponent>();
    Receiver after("after", journal);
    TimerController::Register(*receiver);
    TimerController::Register(after);
    Clock().Initialize(DateTime(2026, 3, 5, DateTimeKind::Utc));
    engine->StepFrames(1);
    EXPECT_EQ(receiver->ticks, 1);
    // The receiver is deliberately not unregistered first: the clock itself has to drop it and
    // still reach the one behind it. Its tick count is read before this point because the pointer
    // is invalid afterwards.
    engine::Destroy(object);
    engine->StepFrames(1);
    Ticks(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"after", "after", "after"}));
}

TEST_F(TimerControllerTest, FocusLossAndReturnReportTheSecondsAway) {
    Receiver a("a", journal), b("b", journal);
    TimerController::Register(a);
    TimerController::Register(b);
    Clock().Initialize(DateTime(2026, 3, 5, DateTimeKind::Utc));
    engine::Application::SetFocus(true);  // no loss before: nothing
    engine::Application::SetFocus(false);
    engine->StepSeconds(120);
    // Drops the entries written by ordinary ticks, which are bare one-letter names, and keeps the
    // longer focus entries. A receiver with a longer name would slip through this filter.
    journal.erase(
        std::remove_if(journal.begin(), journal.end(), [](const std::string& s) { return s.size() == 1; }),
        journal.end());
    engine::Application::SetFocus(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a out 0", "b out 0", "a in 120", "b in 120"}));
}

// Framework timers are not stepped here directly; the clock's tick moves them, so this timer would
// not elapse without Initialize.
TEST_F(TimerControllerTest, TheTickAdvancesTheFrameworkTimersAndDestroyClearsThem) {
    auto timer = framework::TimerManager::CreateTimer(1.0f, 0.0f, 1.0f);
    int elapsed = 0;
    timer->Elapsed().Subscribe([&](framework::ITimer&) { ++elapsed; });
    timer->Start();
    Clock().Initialize(DateTime(2026, 3, 5, DateTimeKind::Utc));
    engine->StepSeconds(1.5);
    EXPECT_EQ(elapsed, 1);
    engine::Destroy(&Clock().GetGameObject());
    engine->StepFrames(1);
    EXPECT_EQ(framework::TimerManager::Count(), 0u);
    EXPECT_EQ(TimerController::Instance(), nullptr);
    Receiver late("late", journal);
    TimerController::Register(late);  // does nothing once the clock is gone
}

}  // namespace

/*
 * Drives CoroutineManager frame by frame and watches how far its routines get. The manager works
 * through a runner component handed to Initialize: routines started on it advance with the engine
 * and end when the manager is stopped or the runner is destroyed. A start without a runner is
 * refused with a log line, not an exception. The last test covers the shared wait objects that
 * Yielders hands out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/CoroutineManager.h"
#include "framework/core/StaticState.h"
#include "framework/core/Yielders.h"
#include "support/EngineFixture.h"

using namespace framework;

namespace {

// Has the markup of Debugger::LogError, which writes at Info level, so the tests look for it
// there.
const char* const NotInitialized = "<color=#FF0000><b>Coroutine Manager is not initialized.</b></color>";

class Runner : public engine::Component {};

// Notes the frame in which each end of frame passes.
class FrameEndProbe : public engine::Component {
public:
    std::vector<std::int64_t> ends;

protected:
    // Start waits for a stepped frame, so a new probe records nothing until the engine has been
    // stepped.
    void Start() override { StartRoutine(Watch()); }

private:
    engine::Routine Watch() {
        while (true) {
            co_yield engine::EndOfFrame();
            ends.push_back(engine::Time::FrameCount());
        }
    }
};

class CoroutineManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
    }
    void TearDown() override {
        // Static state is reset while the engine still stands, so nothing static is left pointing
        // at a runner that is already gone.
        StaticState::ResetAll();
        EngineFixture::TearDown();
    }
    Runner* MakeRunner() { return engine::GameObject::Create("Runner")->AddComponent<Runner>(); }
    void Frame() { engine->Step(engine::Engine::FrameInterval); }
};

// Holds the counter by reference, so the counter must live as long as the routine runs. The loop
// has no end of its own: a count that stops rising means the routine was ended from outside.
engine::Routine Count(int& steps) {
    while (true) {
        ++steps;
        co_yield nullptr;
    }
}

TEST_F(CoroutineManagerTest, WithoutARunnerNothingStartsAndTheRedLineIsLogged) {
    int steps = 0;
    EXPECT_FALSE(CoroutineManager::StartCoroutine(Count(steps)));
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(Logged(engine::LogType::Info, NotInitialized));

    CoroutineManager::Initialize(*MakeRunner());
    EXPECT_TRUE(CoroutineManager::IsInitialized());
    EXPECT_TRUE(CoroutineManager::StartCoroutine(Count(steps)));
    CoroutineManager::Stop();
    EXPECT_FALSE(CoroutineManager::IsInitialized());
    // Without this the line logged by the first refusal would satisfy the check below.
    logs.clear();
    EXPECT_FALSE(CoroutineManager::StartCoroutine(Count(steps)));
    EXPECT_TRUE(Logged(engine::LogType::Info, NotInitialized));
    // The number of steps taken so far is not assumed; what matters is that it stays the same.
    const int stepsAtStop = steps;
    engine->StepFrames(3);
    EXPECT_EQ(steps, stepsAtStop) << "Stop ended the runner's routines";
}

TEST_F(CoroutineManagerTest, RoutinesDieWithTheirRunner) {
    Runner* runner = MakeRunner();
    CoroutineManager::Initialize(*runner);
    int steps = 0;
    CoroutineManager::StartCoroutine(Count(steps));
    engine::Destroy(&runner->GetGameObject());
    // The runner goes away with this frame and its routine may still step in it, so the count is
    // read afterwards.
    Frame();
    const int stepsAtDeath = steps;
    engine->StepFrames(3);
    EXPECT_EQ(steps, stepsAtDeath);
    EXPECT_FALSE(CoroutineManager::IsInitialized());
}

TEST_F(CoroutineManagerTest, WaitForFrameAndNextUpdateTimings) {
    CoroutineManager::Initialize(*MakeRunner());
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<FrameEndProbe>();
    Frame();  // the probe starts watching
    bool now = false;
    CoroutineManager::WaitForFrame([&] { now = true; }, 0);
    EXPECT_TRUE(now) << "0 frames runs inside the call";

    std::int64_t threeFramesAt = -1, nextUpdateAt = -1;
    const std::size_t endsBefore = probe->ends.size();
    CoroutineManager::WaitForFrame([&] { threeFramesAt = engine::Time::FrameCount(); }, 3);
    CoroutineManager::WaitForNextUpdate([&] { nextUpdateAt = engine::Time::FrameCount(); });
    CoroutineManager::WaitForNextFrame(nullptr);  // a none callback is skipped
    const std::int64_t start = engine::Time::FrameCount();
    engine->StepFrames(4);
    EXPECT_EQ(nextUpdateAt, start + 1);
    // If one end was recorded before, endsBefore is 1, the third end from here is ends[3], and the
    // list must hold at least 4 entries for that index to be valid.
    ASSERT_GE(probe->ends.size(), endsBefore + 3);
    EXPECT_EQ(threeFramesAt, probe->ends[endsBefore + 2]) << "after the third end of frame";
}

TEST_F(CoroutineManagerTest, DelayedStartChecksTheRunnerAfterItsWait) {
    Runner* runner = MakeRunner();
    CoroutineManager::Initialize(*runner);
    auto* host = engine::GameObject::Create("Host")->AddComponent<Runner>();
    int steps = 0;
    // With a delay the call returns a routine instead of starting one, so a separate host has to
    // run the wait. Count itself is then started on the manager's runner.
    host->StartRoutine(CoroutineManager::StartCoroutine(Count(steps), 0.5f));
    // Half of the 0.5 s delay; the next step brings the total to 0.75 s, past its end.
    engine->StepSeconds(0.25);
    EXPECT_EQ(steps, 0);
    engine->StepSeconds(0.5);
    EXPECT_GT(steps, 0) << "started on the runner after the delay";

    int late = 0;
    host->StartRoutine(CoroutineManager::StartCoroutine(Count(late), 0.5f));
    // The host lives on, so the wait still runs to its end and only then finds no runner.
    engine::Destroy(&runner->GetGameObject());
    logs.clear();
    engine->StepSeconds(1.0);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(Logged(engine::LogType::Info, NotInitialized));
}

TEST_F(CoroutineManagerTest, YieldersShareOneWaitPerValueAndClock) {
    // Kept as a reference because the test compares addresses, not values.
    const engine::Wait& half = Yielders::Get(0.5f);
    EXPECT_EQ(&half, &Yielders::Get(0.5f));
    EXPECT_NE(&half, &Yielders::GetRealtime(0.5f));
    EXPECT_EQ(&Yielders::GetRealtime(0.5f), &Yielders::GetRealtime(0.5f));
    EXPECT_DOUBLE_EQ(half.Seconds(), 0.5);
    EXPECT_EQ(Yielders::GetRealtime(0.5f).Clock(), engine::TimeKind::Realtime);
}

}  // namespace

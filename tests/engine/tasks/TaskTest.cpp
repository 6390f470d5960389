/*
 * Checks when a task runs, when each kind of wait resumes it and how its outcome reaches whoever
 * awaits it. Small coroutines do one thing each, and the tests step the engine by frames or
 * seconds and then look at traces, counters and task states. A coroutine runs inside the call up
 * to its first suspending await; from then on only engine steps move it along. Frame counts assume
 * 60 frames per second, so 0.1 s takes 6 frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/tasks/AsyncTestSupport.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Guard;

class TaskTest : public AsyncTest {};

Task<int> Double(int value, std::vector<std::string>& trace) {
    trace.push_back("start");
    co_await NextFrame();
    trace.push_back("resumed");
    co_return value * 2;
}

Task<int> DoublePlusOne(int value, std::vector<std::string>& trace) {
    const int doubled = co_await Double(value, trace);
    co_return doubled + 1;
}

Task<void> AwaitOnce(Wait wait) { co_await std::move(wait); }

Task<void> Sleep(int& live, bool& finished, double seconds) {
    Guard guard(live);
    co_await Delay(seconds);
    finished = true;
}

// Takes the task by reference, so the test keeps ownership and can drop the task while this
// coroutine waits on it. Cancellation and failure come back as text, the latter with the
// exception's message.
Task<std::string> Outcome(Task<void>& task) {
    try {
        co_await task;
        co_return "done";
    } catch (const OperationCanceled&) {
        co_return "canceled";
    } catch (const std::exception& e) {
        co_return std::string("failed: ") + e.what();
    }
}

Task<int> FailAfterAFrame() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(TaskTest, RunsInsideTheCallUntilItsFirstAwaitThenOnTheFrameLoop) {
    std::vector<std::string> trace;
    Task<int> task = DoublePlusOne(5, trace);
    EXPECT_EQ(trace, std::vector<std::string>{"start"});
    EXPECT_FALSE(task.IsDone());

    // One step finishes both levels: Double resumes and returns 10, and its awaiter goes on in the
    // same frame to return 11.
    engine->StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "resumed"}));
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 11);
}

TEST_F(TaskTest, EachWaitResumesAfterItsNumberOfFrames) {
    struct Row {
        const char* name;
        // A factory rather than a ready Wait, so each wait is made after the engine restart of its
        // own row.
        std::function<Wait()> make;
        // Steps until the task is done. Zero means it did not suspend at all, as with a condition
        // that already holds; zero or negative delays still cost one frame.
        int frames;
    };
    const std::vector<Row> rows = {
        {"next frame", [] { return NextFrame(); }, 1},
        {"fixed step", [] { return FixedStep(); }, 1},
        {"zero seconds", [] { return Delay(0.0); }, 1},
        {"negative seconds", [] { return Delay(-1.0); }, 1},
        {"zero unscaled seconds", [] { return DelayUnscaled(0.0); }, 1},
        {"three frames", [] { return DelayFrames(3); }, 3},
        {"zero frames", [] { return DelayFrames(0); }, 1},
        {"0.05 s at 60 fps", [] { return Delay(0.05); }, 3},
        {"100 ms", [] { return Delay(std::chrono::milliseconds(100)); }, 6},
        {"0.1 s unscaled", [] { return DelayUnscaled(0.1); }, 6},
        {"0.1 s real time", [] { return DelayRealtime(0.1); }, 6},
        {"until already true", [] { return WaitUntil([] { return true; }); }, 0},
        {"until frame 4", [] { return WaitUntil([] { return Time::FrameCount() >= 4; }); }, 4},
        {"while before frame 2", [] { return WaitWhile([] { return Time::FrameCount() < 2; }); }, 2},
    };
    for (const Row& row : rows) {
        RestartEngine();
        Task<void> task = AwaitOnce(row.make());
        EXPECT_EQ(FramesUntil([&] { return task.IsDone(); }), row.frames) << row.name;
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << row.name;
    }
}

Task<void> TwoZeroDelays(std::vector<std::int64_t>& frames) {
    co_await NextFrame();
    frames.push_back(Time::FrameCount());
    co_await Delay(0.0);  // awaited while the timed phase runs: must not come due in that same walk
    frames.push_back(Time::FrameCount());
}

TEST_F(TaskTest, AZeroDelayAwaitedDuringTheTimedPhaseStillWaitsAFrame) {
    std::vector<std::int64_t> frames;
    Task<void> task = TwoZeroDelays(frames);
    engine->StepFrames(3);
    // The first wait resumes in frame 1 and the zero delay in frame 2. Had the delay come due in
    // the same walk, this would read 1, 1.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(TaskTest, ScaledDelaysHoldAtTimeScaleZeroWhileUnscaledOnesRun) {
    struct Row {
        const char* name;
        std::function<Wait()> make;
        // True when the wait must make no progress while the time scale is zero.
        bool holds;
    };
    const std::vector<Row> rows = {
        {"scaled", [] { return Delay(0.5); }, true},
        {"zero scaled seconds: still just the next frame", [] { return Delay(0.0); }, false},
        {"unscaled", [] { return DelayUnscaled(0.5); }, false},
        {"real time", [] { return DelayRealtime(0.5); }, false},
        {"frames", [] { return DelayFrames(30); }, false},
    };
    for (const Row& row : rows) {
        RestartEngine();
        engine->SetTimeScale(0.0);
        Task<void> task = AwaitOnce(row.make());
        // Sixty frames are one second, twice the half-second delays, so a wait that ignores the
        // time scale has ended by now.
        engine->StepFrames(60);
        EXPECT_EQ(task.IsDone(), !row.holds) << row.name;
        engine->SetTimeScale(1.0);
        // Thirty frames at normal scale are exactly the 0.5 s that the held delay still needs.
        engine->StepFrames(30);
        EXPECT_TRUE(task.IsDone()) << row.name;
    }
}

// Marks Update and LateUpdate in the shared trace, so the entries of a task show where in the
// frame it resumed.
class PhaseRecorder : public Component {
public:
    std::vector<std::string>* trace = nullptr;

protected:
    void Update() override { trace->push_back("update"); }
    void LateUpdate() override { trace->push_back("late"); }
};

Task<void> AcrossPhases(std::vector<std::string>& trace) {
    co_await NextFrame();
    trace.push_back("timed");
    co_await EndOfFrame();
    trace.push_back("end of frame");
    co_await NextFrame();
    trace.push_back("timed again");
}

TEST_F(TaskTest, TimedWaitsResumeBeforeLateUpdateAndEndOfFrameWaitsAfterIt) {
    std::vector<std::string> trace;
    // The trace is set before the first step because Update dereferences it.
    GameObject::Create("Recorder")->AddComponent<PhaseRecorder>()->trace = &trace;
    Task<void> task = AcrossPhases(trace);
    // Frame one gives update, timed, late, end of frame. The NextFrame awaited at the end of that
    // frame comes due in frame two, between update and late.
    engine->StepFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "timed", "late", "end of frame", "update",
                                               "timed again", "late"}));
}

TEST_F(TaskTest, DroppingARunningTaskDestroysItsFrameAndCancelsItsAwaiter) {
    int live = 0;
    bool finished = false;
    Task<void> sleeper = Sleep(live, finished, 0.5);
    // Declared after the sleeper it refers to, so it is destroyed first and its reference stays
    // valid.
    Task<std::string> outcome = Outcome(sleeper);
    ASSERT_EQ(live, 1);

    sleeper = Task<void>();
    EXPECT_EQ(live, 0);  // at once, not at the next frame
    // The awaiter is not resumed from inside the assignment above; it gets its cancellation in the
    // next frame.
    EXPECT_FALSE(outcome.IsDone());
    engine->StepFrames(1);
    EXPECT_EQ(outcome.Result(), "canceled");
    // Runs well past the 0.5 s delay, to show that the dropped task does not wake later.
    engine->StepSeconds(1.0);
    EXPECT_FALSE(finished);
}

Task<void> AwaitByName(Task<int>& task) { (void)co_await task; }

TEST_F(TaskTest, OutcomesReachTheAwaiter) {
    Task<int> failing = FailAfterAFrame();
    Task<void> failingVoid = AwaitByName(failing);
    // One step is enough for both: the exception leaves the failing task and faults its awaiter in
    // the same frame. Result then rethrows it.
    engine->StepFrames(1);
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_TRUE(failingVoid.IsFaulted());
    EXPECT_THROW(failingVoid.Result(), std::runtime_error);

    Task<void> canceling = []() -> Task<void> {
        co_await NextFrame();
        throw OperationCanceled();
    }();
    engine->StepFrames(1);
    EXPECT_TRUE(canceling.IsCanceled()) << "a task that raises OperationCanceled ends cancelled, not faulted";
    EXPECT_THROW(canceling.Result(), OperationCanceled);
}

Task<std::string> Greeting() {
    co_await NextFrame();
    co_return "hello";
}

Task<std::string> AwaitTwice(Task<std::string>& task) {
    const std::string first = co_await task;
    // By now the task is done, so this await gets the stored result without waiting. The first
    // await must therefore leave the string in place and not move it out.
    const std::string second = co_await task;
    co_return first + " " + second;
}

TEST_F(TaskTest, ATaskAwaitedByNameKeepsItsResultForLaterAwaits) {
    Task<std::string> greeting = Greeting();
    Task<std::string> both = AwaitTwice(greeting);
    engine->StepFrames(1);
    EXPECT_EQ(both.Result(), "hello hello");
    EXPECT_EQ(greeting.Result(), "hello");
}

TEST_F(TaskTest, ATaskHasOneAwaiterAtATime) {
    int live = 0;
    bool finished = false;
    Task<void> sleeper = Sleep(live, finished, 0.1);
    Task<std::string> first = Outcome(sleeper);
    // The sleeper already has an awaiter, so this await throws at once. Outcome catches that and
    // returns the message, which is why the second task is done before any step, while the first
    // keeps waiting.
    Task<std::string> second = Outcome(sleeper);
    ASSERT_TRUE(second.IsDone());
    EXPECT_NE(second.Result().find("one awaiter"), std::string::npos) << second.Result();
    engine->StepSeconds(0.2);
    EXPECT_EQ(first.Result(), "done");
}

TEST_F(TaskTest, AwaitingWithNoEngineFailsTheTaskInsteadOfCrashing) {
    engine.reset();
    // NextFrame itself succeeds without an engine. The error arises at the await inside the
    // coroutine, so it is stored in the task and comes out through Result.
    Task<void> task = AwaitOnce(NextFrame());
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::logic_error);
}

}  // namespace
}  // namespace engine

/*
 * Tests WhenAll, WhenAny and Timeout with tasks that end, fail or cancel on a chosen frame. The
 * tasks start as they are created, and each test steps the engine to the frame where the combined
 * task should end, then reads its outcome. The live counter goes up when an After starts and down
 * when its frame goes, which shows whether tasks that lost or came too late were stopped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/tasks/AsyncTestSupport.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Timeout.h"
#include "engine/tasks/Wait.h"
#include "engine/tasks/WhenAll.h"
#include "engine/tasks/WhenAny.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Guard;

class CombinatorsTest : public AsyncTest {};

// Ends after `frames` frames with `value`, or fails with `error` when one is given.
Task<int> After(int frames, int value, int& live, const char* error = nullptr) {
    Guard guard(live);
    co_await DelayFrames(frames);
    // Thrown after the delay, so a failure arrives on the same frame as a value would.
    if (error) throw std::runtime_error(error);
    co_return value;
}

Task<void> CancelledAfter(int frames) {
    co_await DelayFrames(frames);
    // Thrown by hand without a token; leaving the coroutine this way marks the task as cancelled,
    // not faulted.
    throw OperationCanceled();
}

template <typename T>
std::vector<Task<T>> List(Task<T> a, Task<T> b, Task<T> c) {
    std::vector<Task<T>> tasks;
    tasks.push_back(std::move(a));
    tasks.push_back(std::move(b));
    tasks.push_back(std::move(c));
    return tasks;
}

TEST_F(CombinatorsTest, WhenAllWaitsForTheSlowestAndKeepsArgumentOrder) {
    int live = 0;
    // The tasks end in the order 10, 20, 30, but the results follow the arguments: 30, 10, 20.
    Task<std::vector<int>> all = WhenAll(List(After(3, 30, live), After(1, 10, live), After(2, 20, live)));
    EXPECT_EQ(FramesUntil([&] { return all.IsDone(); }), 3);
    EXPECT_EQ(all.Result(), (std::vector<int>{30, 10, 20}));

    Task<std::tuple<int, int>> pair = WhenAll(After(2, 1, live), After(1, 2, live));
    engine->StepFrames(2);
    EXPECT_EQ(pair.Result(), std::make_tuple(1, 2));
}

TEST_F(CombinatorsTest, WhenAllRethrowsTheFirstFailureInArgumentOrderOnceAllHaveEnded) {
    int live = 0;
    // "third failed" happens on frame 1 and "second failed" on frame 3, yet the second is rethrown
    // because it comes first in the arguments. The first task ends on frame 4 and holds the result
    // back until then.
    Task<std::vector<int>> all = WhenAll(
        List(After(4, 1, live), After(3, 2, live, "second failed"), After(1, 3, live, "third failed")));
    EXPECT_EQ(FramesUntil([&] { return all.IsDone(); }), 4) << "a failure does not end the wait early";
    try {
        (void)all.Result();
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second failed");
    }

    // The lambda wraps a Task<int> so that both arguments are Task<void>. The cancel comes on
    // frame 1, but the result waits for the other task on frame 2.
    Task<void> canceled =
        WhenAll(CancelledAfter(1), [](int& live) -> Task<void> { co_await After(2, 0, live); }(live));
    engine->StepFrames(2);
    EXPECT_TRUE(canceled.IsCanceled()) << "a cancelled task and no failure: OperationCanceled";
}

TEST_F(CombinatorsTest, WhenAnyReturnsTheFirstAndStopsTheOthers) {
    int live = 0;
    // The second task ends first, on frame 2, which gives index 1 and value 20.
    Task<WhenAnyResult<int>> any = WhenAny(List(After(5, 50, live), After(2, 20, live), After(3, 30, live)));
    EXPECT_EQ(live, 3);
    EXPECT_EQ(FramesUntil([&] { return any.IsDone(); }), 2);
    EXPECT_EQ(any.Result().index, 1u);
    EXPECT_EQ(any.Result().value, 20);
    EXPECT_EQ(live, 0) << "the losers' frames are destroyed";

    // The two tasks have different result types, so this form returns only the index of the first
    // to end.
    Task<std::size_t> first = WhenAny(After(3, 0, live), CancelledAfter(5));
    engine->StepFrames(3);
    EXPECT_EQ(first.Result(), 0u);
}

TEST_F(CombinatorsTest, WhenAnyRaisesTheFirstOutcomeWhenItIsAFailure) {
    int live = 0;
    Task<WhenAnyResult<int>> any =
        WhenAny(List(After(5, 50, live), After(1, 0, live, "first failed"), After(3, 30, live)));
    engine->StepFrames(1);
    ASSERT_TRUE(any.IsFaulted());
    EXPECT_EQ(live, 0);
}

TEST_F(CombinatorsTest, TimeoutCountsUnscaledTime) {
    struct Row {
        const char* name;
        int taskFrames;
        double seconds;
        bool timesOut;
    };
    // Half a second is 30 frames: a task of 29 frames still makes it, one of 60 does not.
    const std::vector<Row> rows = {
        {"ends in time", 10, 0.5, false},
        {"too slow", 60, 0.5, true},
        {"ends a frame before the time runs out", 29, 0.5, false},
    };
    for (const Row& row : rows) {
        RestartEngine();
        engine->SetTimeScale(0.0);  // frame counts and unscaled time go on
        int live = 0;
        Task<int> task = Timeout(After(row.taskFrames, 7, live), row.seconds);
        engine->StepFrames(row.timesOut ? 30 : row.taskFrames);
        ASSERT_TRUE(task.IsDone()) << row.name;
        if (row.timesOut) {
            EXPECT_THROW((void)task.Result(), TimeoutError) << row.name;
            EXPECT_EQ(live, 0) << row.name << ": the late task is stopped";
        } else {
            EXPECT_EQ(task.Result(), 7) << row.name;
        }
    }
}

TEST_F(CombinatorsTest, TimeoutTellsCancellationFromTimingOut) {
    int live = 0;
    CancellationTokenSource source;
    // The task needs 100 frames and the timeout 60, so a cancel after two frames comes before
    // either and must not show up as a TimeoutError.
    Task<int> task = Timeout(After(100, 1, live), 1.0, source.Token());
    engine->StepFrames(2);
    source.Cancel();
    engine->StepFrames(1);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace engine

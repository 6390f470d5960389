/*
 * Tests CompletionSource, which lets code outside a coroutine decide how a task ends. Describe
 * turns a value, a cancel or an exception into a string, so one comparison covers every outcome. A
 * coroutine that is already waiting resumes from the frame loop and not inside the TrySet call, so
 * the tests set the source and then step before they read the result. FakeDownload puts a source
 * inside a component, where the end of the component also ends the wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/AsyncTestSupport.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Guard;

class CompletionSourceTest : public AsyncTest {};

Task<std::string> Describe(Task<int> task, int& live) {
    Guard guard(live);
    // The cancel is caught before std::exception, so it reads "canceled" whether or not
    // OperationCanceled derives from that class.
    try {
        co_return std::to_string(co_await std::move(task));
    } catch (const OperationCanceled&) {
        co_return "canceled";
    } catch (const std::exception& e) {
        co_return e.what();
    }
}

TEST_F(CompletionSourceTest, EveryAwaiterGetsTheResultOnTheNextTimedPhase) {
    int live = 0;
    CompletionSource<int> source;
    // Each GetTask call gives a task of its own on the same source, which is how several
    // coroutines can wait for one result.
    Task<std::string> first = Describe(source.GetTask(), live);
    Task<std::string> second = Describe(source.GetTask(), live);
    engine->StepFrames(2);
    EXPECT_TRUE(source.TrySetResult(42));
    EXPECT_FALSE(first.IsDone()) << "awaiters resume on the frame loop, not inside TrySetResult";
    engine->StepFrames(1);
    EXPECT_EQ(first.Result(), "42");
    EXPECT_EQ(second.Result(), "42");

    Task<std::string> late = Describe(source.GetTask(), live);
    ASSERT_TRUE(late.IsDone()) << "a set source hands out finished tasks";
    EXPECT_EQ(late.Result(), "42");
}

TEST_F(CompletionSourceTest, TheFirstOutcomeWins) {
    struct Row {
        const char* name;
        std::function<bool(CompletionSource<int>&)> first;
        std::string outcome;
    };
    const std::vector<Row> rows = {
        {"result", [](CompletionSource<int>& s) { return s.TrySetResult(7); }, "7"},
        {"exception",
         [](CompletionSource<int>& s) {
             // Stores the exception without throwing it; it is thrown only where the task is
             // awaited, inside Describe.
             return s.TrySetException(std::make_exception_ptr(std::runtime_error("no connection")));
         },
         "no connection"},
        {"cancel", [](CompletionSource<int>& s) { return s.TrySetCanceled(); }, "canceled"},
    };
    for (const Row& row : rows) {
        int live = 0;
        CompletionSource<int> source;
        Task<std::string> task = Describe(source.GetTask(), live);
        EXPECT_TRUE(row.first(source)) << row.name;
        // Once an outcome is set, later tries return false and change nothing, even of the same
        // kind: the "result" row still reads 7, not 1.
        EXPECT_FALSE(source.TrySetResult(1)) << row.name;
        EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late")))) << row.name;
        EXPECT_FALSE(source.TrySetCanceled()) << row.name;
        engine->StepFrames(1);
        EXPECT_EQ(task.Result(), row.outcome) << row.name;
    }
}

TEST_F(CompletionSourceTest, DestroyingAnUnsetSourceCancelsItsAwaiters) {
    int live = 0;
    // Declared outside the block so that it outlives the source it waits on.
    Task<std::string> task;
    {
        CompletionSource<int> source;
        task = Describe(source.GetTask(), live);
    }
    engine->StepFrames(1);
    EXPECT_EQ(task.Result(), "canceled");
    EXPECT_EQ(live, 0);
}

TEST_F(CompletionSourceTest, ASourceSetInsideTheTimedPhaseWakesItsAwaiterInTheSameFrame) {
    CompletionSource<void> source;
    std::vector<std::int64_t> frames;
    // Started before the setter, so it is already waiting when the source is set.
    Task<void> waiter = [](CompletionSource<void>& source, std::vector<std::int64_t>& frames) -> Task<void> {
        co_await source.GetTask();
        frames.push_back(Time::FrameCount());
    }(source, frames);
    Task<void> setter = [](CompletionSource<void>& source) -> Task<void> {
        co_await DelayFrames(2);
        source.TrySetResult();
    }(source);
    // The setter resumes on frame 2 and the waiter must record that same frame. The third step
    // leaves room for a late wake, which would record 3.
    engine->StepFrames(3);
    EXPECT_EQ(frames, std::vector<std::int64_t>{2});
}

// The bridge other async work uses: hold a source, complete it when done, and offer ToTask() so the
// object itself can be awaited.
class FakeDownload : public Component {
public:
    void Begin(double seconds, int bytes) {
        // Copies bytes because the call runs after Begin has returned. It also uses this, so it
        // must not run once the component is gone.
        Invoke("finish", seconds, [this, bytes] { _done.TrySetResult(bytes); });
    }
    Task<int> ToTask() { return _done.GetTask(); }

private:
    // Goes with the component. If it is still unset by then, its destruction cancels whoever waits
    // on it, so no cleanup code is needed here.
    CompletionSource<int> _done;
};

Task<std::string> AwaitDownload(FakeDownload& download, int& live) {
    Guard guard(live);
    try {
        // The component itself is awaited; its ToTask supplies the task.
        const int bytes = co_await download;
        co_return std::to_string(bytes) + " bytes";
    } catch (const OperationCanceled&) {
        co_return "canceled";
    }
}

TEST_F(CompletionSourceTest, WorkThatOffersToTaskCanBeAwaitedAndCancelsItsAwaitersWhenItDies) {
    int live = 0;
    auto* finishing = GameObject::Create("Finishing")->AddComponent<FakeDownload>();
    auto* dying = GameObject::Create("Dying")->AddComponent<FakeDownload>();
    finishing->Begin(0.1, 512);
    dying->Begin(0.1, 1024);
    Task<std::string> finished = AwaitDownload(*finishing, live);
    Task<std::string> abandoned = AwaitDownload(*dying, live);
    // Destroyed before its 0.1 s call is due, so the source is never set. Stepping 0.2 s gives
    // both calls time to run, and only the surviving one delivers its bytes.
    Destroy(&dying->GetGameObject());
    engine->StepSeconds(0.2);
    EXPECT_EQ(finished.Result(), "512 bytes");
    EXPECT_EQ(abandoned.Result(), "canceled");
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace engine

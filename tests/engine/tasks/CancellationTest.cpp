/*
 * Checks how a cancel gets from a CancellationTokenSource to waiting coroutines, linked sources
 * and registered callbacks. Callbacks and linked sources react inside Cancel, but a coroutine that
 * is already waiting ends only when the engine steps, so the tests of waits start a task, cancel
 * and then step before they look at the outcome. A live counter held by a Guard shows whether a
 * coroutine's frame is gone. Frames last 1/60 s, which turns the delays into exact frame counts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tasks/AsyncTestSupport.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/DestroyToken.h"
#include "engine/tasks/SceneLoadTask.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Timeout.h"
#include "engine/tasks/Wait.h"
#include "engine/tasks/WhenAll.h"
#include "engine/tasks/WhenAny.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Guard;

class CancellationTest : public AsyncTest {};

// Turns the outcome into a string, so a cancel shows up as a normal result and not as a cancelled
// task. The guard sits outside the try and lives until the coroutine ends on either path.
Task<std::string> Sleep(CancellationToken token, int& live) {
    Guard guard(live);
    try {
        // Ten seconds are 600 frames, far more than these tests step, so "slept" would mean that
        // the token was ignored.
        co_await Delay(10.0, token);
        co_return "slept";
    } catch (const OperationCanceled&) {
        co_return "canceled";
    }
}

TEST_F(CancellationTest, CancellingMidDelayRaisesOperationCanceledOnTheNextFrame) {
    int live = 0;
    CancellationTokenSource source;
    Task<std::string> task = Sleep(source.Token(), live);
    engine->StepFrames(5);
    source.Cancel();
    EXPECT_FALSE(task.IsDone()) << "resumed by the frame loop, not inside Cancel";
    EXPECT_EQ(live, 1);
    engine->StepFrames(1);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), "canceled");
    EXPECT_EQ(live, 0) << "the guard unwound";
}

TEST_F(CancellationTest, AnAlreadyCancelledTokenFailsTheAwaitWithoutSuspending) {
    int live = 0;
    CancellationTokenSource source;
    source.Cancel();
    // No frame is stepped after this call, so the task can be done only if Sleep starts running at
    // once and the await throws without suspending.
    Task<std::string> task = Sleep(source.Token(), live);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), "canceled");
}

Task<void> Never() { co_await WaitUntil([] { return false; }); }

// Neither task can end by itself, so a combinator waiting on them ends only through its token.
std::vector<Task<void>> TwoNevers() {
    std::vector<Task<void>> tasks;
    tasks.push_back(Never());
    tasks.push_back(Never());
    return tasks;
}

TEST_F(CancellationTest, EveryAwaitableTakesAToken) {
    struct Row {
        const char* name;
        std::function<Task<void>(CancellationToken)> start;
    };
    // Each wait either has no end of its own or needs more than the two frames stepped below, so a
    // task that ends here was ended by the token. Delay(5.0), for one, needs 300 frames.
    const std::vector<Row> rows = {
        {"Delay", [](CancellationToken t) -> Task<void> { co_await Delay(5.0, t); }},
        {"DelayUnscaled", [](CancellationToken t) -> Task<void> { co_await DelayUnscaled(5.0, t); }},
        {"DelayRealtime", [](CancellationToken t) -> Task<void> { co_await DelayRealtime(5.0, t); }},
        {"DelayFrames", [](CancellationToken t) -> Task<void> { co_await DelayFrames(500, t); }},
        {"NextFrame",
         [](CancellationToken t) -> Task<void> {
             while (true) co_await NextFrame(t);
         }},
        {"EndOfFrame",
         [](CancellationToken t) -> Task<void> {
             while (true) co_await EndOfFrame(t);
         }},
        {"WaitUntil", [](CancellationToken t) -> Task<void> { co_await WaitUntil([] { return false; }, t); }},
        {"a task", [](CancellationToken t) -> Task<void> { co_await Never().WithCancellation(t); }},
        {"a completion source",
         [](CancellationToken t) -> Task<void> {
             // Lives in the coroutine's frame for as long as the wait does, so the wait is not cut
             // short by the source being destroyed.
             CompletionSource<int> source;
             co_await source.GetTask().WithCancellation(t);
         }},
        {"WhenAll", [](CancellationToken t) -> Task<void> { co_await WhenAll(TwoNevers(), t); }},
        {"WhenAny", [](CancellationToken t) -> Task<void> { co_await WhenAny(TwoNevers(), t); }},
        {"variadic WhenAll",
         [](CancellationToken t) -> Task<void> { co_await WhenAll(Never(), Never()).WithCancellation(t); }},
        {"Timeout", [](CancellationToken t) -> Task<void> { co_await Timeout(Never(), 5.0, t); }},
        {"a routine",
         [](CancellationToken t) -> Task<void> {
             // The routine yields forever; the RunningCount check below shows that the cancel
             // stopped it too, and not just the task waiting on it.
             co_await ToTask([]() -> Routine {
                 while (true) co_yield nullptr;
             }(), t);
         }},
        {"a scene load",
         [](CancellationToken t) -> Task<void> {
             // Loads take three frames; cancelled on the second.
             co_await ToTask(Engine::Current().Scenes().LoadSceneAsync("Next"), {}, t);
         }},
    };
    for (const Row& row : rows) {
        // A new engine for each row keeps routines and loads of one row out of the next. The row's
        // task and source go at the end of each pass, before the engine they ran on is replaced.
        RestartEngine();
        engine->Scenes().Register("Next", [](Scene&) {});
        CancellationTokenSource source;
        Task<void> task = row.start(source.Token());
        engine->StepFrames(1);
        // Guards against a row that passes because its wait had already ended before the cancel.
        ASSERT_FALSE(task.IsDone()) << row.name;
        source.Cancel();
        engine->StepFrames(1);
        EXPECT_TRUE(task.IsCanceled()) << row.name;
        EXPECT_EQ(engine->GetSystem<RoutineRunner>().RunningCount(), 0u) << row.name;
    }
}

TEST_F(CancellationTest, CancelAfterCountsUnscaledTimeAndRestartsWhenCalledAgain) {
    // Scaled time stands still, so only unscaled time can bring the cancel about.
    engine->SetTimeScale(0.0);
    CancellationTokenSource source;
    source.CancelAfter(0.5);
    engine->StepFrames(20);
    source.CancelAfter(0.5);  // restarts the count
    // Half a second is 30 frames. Without the restart the first count would run out 10 frames into
    // this step; with it, 29 frames are still one short and the next one cancels.
    engine->StepFrames(29);
    EXPECT_FALSE(source.IsCancellationRequested());
    engine->StepFrames(1);
    EXPECT_TRUE(source.IsCancellationRequested());
}

TEST_F(CancellationTest, LinkedSourcesFollowTheirParentsAndKeepTheCause) {
    CancellationTokenSource parent;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinked({parent.Token()});
    linked.Cancel();
    EXPECT_FALSE(parent.IsCancellationRequested()) << "a link runs one way";

    // An empty token among the parents is accepted and leaves the link to the other parent
    // working.
    CancellationTokenSource other =
        CancellationTokenSource::CreateLinked({CancellationToken::None(), parent.Token()});
    parent.Cancel();
    EXPECT_TRUE(other.IsCancellationRequested());
    EXPECT_FALSE(other.Token().IsCanceledByDestroy());

    // The parent's cancel has already happened, so the link has to look at the token's state and
    // cannot rely on a later notice.
    CancellationTokenSource late = CancellationTokenSource::CreateLinked({parent.Token()});
    EXPECT_TRUE(late.IsCancellationRequested()) << "linking to a cancelled token cancels at once";
}

TEST_F(CancellationTest, ALinkToADestroyTokenStopsTheTaskOutright) {
    GameObject* object = GameObject::Create("Owner");
    Component* owner = object->AddComponent<Component>();
    CancellationTokenSource linked = CancellationTokenSource::CreateLinked({DestroyToken(*owner)});
    std::vector<std::string> trace;
    int live = 0;
    // The values come in as parameters, not captures: the lambda is a temporary that dies at the
    // end of this statement, while parameters are kept in the coroutine's frame. The two
    // references point at locals declared before the task.
    Task<void> task = [](CancellationToken token, std::vector<std::string>& trace, int& live) -> Task<void> {
        Guard guard(live);
        try {
            co_await Delay(5.0, token);
        } catch (const OperationCanceled&) {
            trace.push_back("caught");
        }
    }(linked.Token(), trace, live);
    Destroy(object);
    engine->StepFrames(1);
    EXPECT_TRUE(linked.Token().IsCanceledByDestroy());
    // Had the wait thrown instead, the catch would have swallowed the exception and the task would
    // have ended normally. Cancelled, with no live guard and an empty trace, means that the frame
    // was destroyed where it waited.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(trace.empty()) << "the catch never runs for a dead owner";
}

TEST_F(CancellationTest, CallbacksRunInOrderAndAFailingOneIsLogged) {
    CancellationTokenSource source;
    std::vector<std::string> calls;
    auto first = source.Token().Register([&] { calls.push_back("first"); });
    auto failing = source.Token().Register([&] {
        calls.push_back("failing");
        // The exception must not leave Cancel or keep "last" from running; it ends up in the log.
        throw std::runtime_error("callback broke");
    });
    auto dropped = source.Token().Register([&] { calls.push_back("dropped"); });
    auto last = source.Token().Register([&] { calls.push_back("last"); });
    // Disposed before the cancel, so "dropped" is missing from the calls while the others keep
    // their order.
    dropped.Dispose();
    source.Cancel();
    // The second cancel does nothing; otherwise the callbacks would appear twice in the list.
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "failing", "last"}));
    EXPECT_TRUE(log->Contains("callback broke"));

    auto late = source.Token().Register([&] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late") << "registering on a cancelled token runs the callback at once";
}

TEST_F(CancellationTest, DisposeDropsCallbacksAndIgnoresLaterCancels) {
    int live = 0;
    bool called = false;
    // Declared outside the block so that the wait outlives its source, and after live so that live
    // is still there when the task is destroyed.
    Task<std::string> task;
    {
        CancellationTokenSource source;
        auto registration = source.Token().Register([&] { called = true; });
        task = Sleep(source.Token(), live);
        // Dispose comes first, so the Cancel after it finds a disposed source: it logs a line and
        // leaves the state unchanged.
        source.Dispose();
        source.Cancel();
        EXPECT_FALSE(source.IsCancellationRequested());
        EXPECT_TRUE(log->Contains("disposed"));
    }
    engine->StepFrames(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(task.IsDone()) << "a disposed source never cancels its awaits";
}

}  // namespace
}  // namespace engine

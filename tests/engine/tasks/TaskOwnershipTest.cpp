/*
 * Checks what ends a suspended coroutine and when its frame is freed. A counter held up by a Guard
 * inside a frame shows whether that frame still exists, and a list of strings shows which of its
 * code ran. Tasks are tied to an owner through BindTo or a destroy token, then the owner is
 * destroyed, deactivated or disabled while they wait. The last test tears the engine down with
 * many kinds of wait pending. Counters and traces are declared before the tasks that refer to
 * them, so they outlive the frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/tasks/AsyncTestSupport.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/DestroyToken.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Wait.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Guard;

class TaskOwnershipTest : public AsyncTest {};

// Its coroutines touch the component after each await, so resuming one into a destroyed host is a
// use after free that the sanitizer build reports.
class Host : public Component {
public:
    // Both pointers must be set before Sleep is called, since it dereferences live at once, ahead
    // of its first await.
    std::vector<std::string>* trace = nullptr;
    int* live = nullptr;
    std::string label = "host";

    Task<void> Sleep(CancellationToken token) {
        Guard guard(*live);
        try {
            co_await Delay(1.0, token);
            trace->push_back("resumed in " + label);
        } catch (const OperationCanceled&) {
            trace->push_back("caught in " + label);
            throw;
        }
    }
};

// Takes the task by value, so this frame owns it and the caller's handle is empty afterwards.
// Cancellation becomes a string that a row can compare; any other exception would fault the
// outcome task itself.
Task<std::string> Outcome(Task<void> task) {
    try {
        co_await std::move(task);
        co_return "done";
    } catch (const OperationCanceled&) {
        co_return "canceled";
    }
}

TEST_F(TaskOwnershipTest, BoundTasksStopWithTheirOwnerAndNeverResumeIntoIt) {
    enum class Binding { Component, Object, DestroyToken };
    enum class Action {
        DestroyComponent,
        DestroyObject,
        DestroyObjectNow,
        Deactivate,
        DeactivateParent,
        Disable
    };
    struct Row {
        const char* name;
        Binding binding;
        Action action;
        // True when the action must end the task, false when the task must sleep on and finish
        // normally.
        bool stops;
    };
    const std::vector<Row> rows = {
        {"bound to the component, component destroyed", Binding::Component, Action::DestroyComponent, true},
        {"bound to the component, object destroyed", Binding::Component, Action::DestroyObject, true},
        {"bound to the object, object destroyed", Binding::Object, Action::DestroyObject, true},
        {"bound to the object, object destroyed at once", Binding::Object, Action::DestroyObjectNow, true},
        {"destroy token, component destroyed", Binding::DestroyToken, Action::DestroyComponent, true},
        {"destroy token, object destroyed at once", Binding::DestroyToken, Action::DestroyObjectNow, true},
        {"bound to the component, object deactivated", Binding::Component, Action::Deactivate, false},
        {"destroy token, parent deactivated", Binding::DestroyToken, Action::DeactivateParent, false},
        {"bound to the component, component disabled", Binding::Component, Action::Disable, false},
        {"destroy token, component disabled", Binding::DestroyToken, Action::Disable, false},
    };
    for (const Row& row : rows) {
        // A new engine for each row keeps objects and pending waits of one row out of the next.
        RestartEngine();
        std::vector<std::string> trace;
        int live = 0;
        GameObject* parent = GameObject::Create("Parent");
        GameObject* object = GameObject::Create("Object", parent);
        Host* host = object->AddComponent<Host>();
        host->trace = &trace;
        host->live = &live;

        // Sleep runs up to its Delay inside this call, so the binding below is applied to a task
        // that is already suspended.
        Task<void> sleeping =
            host->Sleep(row.binding == Binding::DestroyToken ? DestroyToken(*host) : CancellationToken());
        if (row.binding == Binding::Component) sleeping.BindTo(*host);
        if (row.binding == Binding::Object) sleeping.BindTo(*object);
        Task<std::string> outcome = Outcome(std::move(sleeping));
        // Three frames at 60 fps are 0.05 s, so the one-second delay is still pending when the
        // action strikes.
        engine->StepFrames(3);

        switch (row.action) {
            case Action::DestroyComponent: Destroy(host); break;
            case Action::DestroyObject: Destroy(object); break;
            case Action::DestroyObjectNow: DestroyImmediate(object); break;
            case Action::Deactivate: object->SetActive(false); break;
            case Action::DeactivateParent: parent->SetActive(false); break;
            case Action::Disable: host->SetEnabled(false); break;
        }
        // Destroy takes effect within a frame rather than in the call, so both it and
        // DestroyImmediate are checked after one step.
        engine->StepFrames(1);
        if (row.stops) {
            EXPECT_EQ(live, 0) << row.name << ": the frame is destroyed with its owner";
            EXPECT_TRUE(trace.empty()) << row.name << ": no code of the task runs after its owner died";
            // The awaiter learns of the cancellation through the frame loop, not inside the
            // destruction, so it is given one more frame.
            engine->StepFrames(1);
            ASSERT_TRUE(outcome.IsDone()) << row.name;
            EXPECT_EQ(outcome.Result(), "canceled") << row.name;
        } else {
            EXPECT_EQ(live, 1) << row.name;
            // Four frames have passed, about 0.07 s of the delay, so another full second is more
            // than enough to end it.
            engine->StepSeconds(1.0);
            EXPECT_EQ(trace, std::vector<std::string>{"resumed in host"}) << row.name;
            EXPECT_EQ(outcome.Result(), "done") << row.name;
        }
    }
}

Task<void> DestroyOwnObject(GameObject* object, std::vector<std::string>& trace) {
    co_await NextFrame();
    DestroyImmediate(object);
    trace.push_back("after destroying");  // still on the stack: runs, but the task goes no further
    co_await NextFrame();
    trace.push_back("never");
}

TEST_F(TaskOwnershipTest, ATaskThatDestroysItsOwnOwnerStopsAtItsNextAwait) {
    std::vector<std::string> trace;
    GameObject* object = GameObject::Create("Doomed");
    Task<void> task = DestroyOwnObject(object, trace).BindTo(*object);
    // The first step resumes the task, which destroys its owner. A task still alive after that
    // would add "never" on the second step.
    engine->StepFrames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"after destroying"});
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(TaskOwnershipTest, BindingToADeadOwnerStopsTheTaskAtOnce) {
    int live = 0;
    bool finished = false;
    GameObject* object = GameObject::Create("Gone");
    DestroyImmediate(object);  // dead, its memory kept until the frame's end
    Task<void> task = [](int& live, bool& finished) -> Task<void> {
        Guard guard(live);
        co_await NextFrame();
        finished = true;
    }(live, finished);
    // The task is already suspended at NextFrame, and no step follows: the frame must be gone by
    // the time BindTo returns.
    task.BindTo(*object);
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(task.IsCanceled());
}

Task<void> Guarded(int& live, Wait wait) {
    Guard guard(live);
    co_await std::move(wait);
}

// Loops forever, so its guard is released only when the frame itself is destroyed.
Routine GuardedRoutine(int& live) {
    Guard guard(live);
    while (true) co_yield nullptr;
}

// Adds two to live: its own guard and that of the routine it awaits.
Task<void> AwaitRoutine(int& live) {
    Guard guard(live);
    co_await GuardedRoutine(live);
}

TEST_F(TaskOwnershipTest, DestroyingTheEngineWithSuspendedWorkReleasesEveryFrame) {
    int live = 0;
    // Held by this test rather than by the engine, so its frame must survive the engine's
    // teardown.
    Task<void> outlivesEngine = Guarded(live, Delay(100.0));
    {
        GameObject* object = GameObject::Create("Holder");
        Host* host = object->AddComponent<Host>();
        std::vector<std::string> trace;
        host->trace = &trace;
        host->live = &live;
        DontDestroyOnLoad(GameObject::Create("Persistent"));

        Forget(Guarded(live, WaitUntil([] { return false; })), "never ends");
        Forget([](int& live) -> Task<void> {
            Guard guard(live);
            while (true) co_await EndOfFrame();
        }(live), "every end of frame");
        Forget(host->Sleep(DestroyToken(*host)), "destroy token");
        Forget(host->Sleep({}).BindTo(*host), "bound");
        Forget(AwaitRoutine(live), "awaits a routine");
        host->StartRoutine(GuardedRoutine(live));
        // Nothing completes this source, so its awaiter stays suspended. The coroutine takes its
        // own shared_ptr copy, which keeps the source alive for as long as the frame.
        auto source = std::make_shared<CompletionSource<int>>();
        Forget([](int& live, std::shared_ptr<CompletionSource<int>> source) -> Task<void> {
            Guard guard(live);
            co_await source->GetTask();
        }(live, source), "awaits a source");
        // Neither the 10 s delay nor the 50 s cancellation comes due in two frames, so both timers
        // are pending at teardown.
        CancellationTokenSource timer;
        timer.CancelAfter(50.0);
        Forget(Guarded(live, Delay(10.0, timer.Token())), "cancel after");
        host->InvokeRepeating("tick", 0.0, 1.0, [] {});
        engine->StepFrames(2);
        // One task outside the engine, the WaitUntil and end-of-frame tasks, two Sleeps, two
        // frames for the awaited routine, the started routine, the source's awaiter and the
        // cancellable delay: 1 + 2 + 2 + 2 + 1 + 1 + 1 = 10.
        ASSERT_EQ(live, 10);
        // Reset inside the block, while the trace, source and timer that the suspended work uses
        // still exist.
        engine.reset();
    }
    EXPECT_EQ(live, 1) << "only the task held outside the engine is left";
    EXPECT_FALSE(outlivesEngine.IsDone());
    // Assigning an empty task destroys the old frame, even with no engine left to run it.
    outlivesEngine = Task<void>();
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace engine

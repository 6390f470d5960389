/*
 * Runs coroutine routines on a component and steps the engine frame by frame to pin down when each
 * yield resumes, what ends a routine and where its failures go. Each test starts a routine through
 * the host, advances a clock of 1/60 s frames, then compares a trace, a flag or the live and ticks
 * counters. Started routines run up to their first yield inside the call, so checks made before
 * any step already see that part. Tests that loop over rows restart the engine and rebuild the
 * scene for each row, in that order, so that no frame count or object carries over.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/AsyncTestSupport.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Wait.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Guard;

// The component that routines are started on. Its hooks write to the trace only to show where a
// routine's steps fall between Update and LateUpdate.
class Host : public Component {
public:
    // Borrowed from the test that sets it. While it is null the hooks record nothing.
    std::vector<std::string>* trace = nullptr;

protected:
    void Update() override {
        if (trace) trace->push_back("update");
    }
    void LateUpdate() override {
        if (trace) trace->push_back("late");
    }
};

// Builds Parent/Object with a Host on the child, so tests can deactivate either the object itself
// or its parent.
class RoutineTest : public AsyncTest {
protected:
    RoutineTest() { ResetScene(); }
    // Routines still running when a test ends touch these counters as the engine goes.
    ~RoutineTest() override { engine.reset(); }

    // Must run again after RestartEngine, because parent, object and host would otherwise still
    // point at objects of the previous engine.
    void ResetScene() {
        parent = GameObject::Create("Parent");
        object = GameObject::Create("Object", parent);
        host = object->AddComponent<Host>();
    }

    GameObject* parent = nullptr;
    GameObject* object = nullptr;
    Host* host = nullptr;
    // Raised by a Guard inside a routine and lowered when that routine's frame is destroyed, so 0
    // means that no guarded body is left alive.
    int live = 0;
    int ticks = 0;
};

// Takes the wait by value so that it lives in the coroutine frame. The flag is only a reference,
// so the caller must keep it alive until the routine ends.
Routine YieldOnce(Wait wait, bool& done) {
    co_yield std::move(wait);
    done = true;
}

// Separate from YieldOnce because a bare nullptr is yielded here, not a Wait.
Routine YieldNull(bool& done) {
    co_yield nullptr;
    done = true;
}

TEST_F(RoutineTest, EachYieldResumesAfterItsNumberOfFrames) {
    struct Row {
        const char* name;
        std::function<Routine(bool&)> make;
        int frames;
    };
    // Seconds turn into frames of 1/60 s: 0.05 s is 3 frames and 0.1 s is 6. A wait of zero
    // seconds still costs one frame, while a condition that already holds costs none, so that
    // routine finishes inside StartRoutine.
    const std::vector<Row> rows = {
        {"null", [](bool& d) { return YieldNull(d); }, 1},
        {"next frame", [](bool& d) { return YieldOnce(NextFrame(), d); }, 1},
        {"fixed step", [](bool& d) { return YieldOnce(FixedStep(), d); }, 1},
        {"zero seconds", [](bool& d) { return YieldOnce(Delay(0.0), d); }, 1},
        {"three frames", [](bool& d) { return YieldOnce(DelayFrames(3), d); }, 3},
        {"0.05 s", [](bool& d) { return YieldOnce(Delay(0.05), d); }, 3},
        {"0.1 s real time", [](bool& d) { return YieldOnce(DelayRealtime(0.1), d); }, 6},
        {"until already true", [](bool& d) { return YieldOnce(WaitUntil([] { return true; }), d); }, 0},
        {"until frame 4",
         [](bool& d) { return YieldOnce(WaitUntil([] { return Time::FrameCount() >= 4; }), d); }, 4},
    };
    for (const Row& row : rows) {
        // The row that waits for frame 4 reads the global frame count, so each row needs a count
        // that starts afresh.
        RestartEngine();
        ResetScene();
        bool done = false;
        RoutineHandle handle = host->StartRoutine(row.make(done));
        ASSERT_TRUE(handle) << row.name;
        EXPECT_EQ(FramesUntil([&] { return done; }), row.frames) << row.name;
        EXPECT_FALSE(handle.IsRunning()) << row.name;
    }
}

Routine Steps(std::vector<std::string>& trace) {
    trace.push_back("first step");
    co_yield nullptr;
    trace.push_back("second step");
}

// The trace is checked before any frame is stepped, which proves that the first part ran inside
// the call and not in the next frame.
TEST_F(RoutineTest, TheFirstStepRunsInsideStartRoutine) {
    std::vector<std::string> trace;
    RoutineHandle handle = host->StartRoutine(Steps(trace));
    EXPECT_EQ(trace, std::vector<std::string>{"first step"});
    EXPECT_TRUE(handle.IsRunning());
    engine->StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"first step", "second step"}));
    EXPECT_FALSE(handle.IsRunning());
}

// The second EndOfFrame is yielded while the end-of-frame pass is running, so it must wait for the
// next frame's pass and not resume in the same one.
Routine AcrossPhases(std::vector<std::string>& trace) {
    co_yield nullptr;
    trace.push_back("timed");
    co_yield EndOfFrame();
    trace.push_back("end of frame");
    co_yield EndOfFrame();
    trace.push_back("next end of frame");
}

// Frame 1 gives update, timed, late, end of frame. Frame 2 has no timed step left, so it gives
// update, late, next end of frame.
TEST_F(RoutineTest, DueRoutinesStepBeforeLateUpdateAndEndOfFrameOnesAfterIt) {
    std::vector<std::string> trace;
    host->trace = &trace;
    host->StartRoutine(AcrossPhases(trace));
    engine->StepFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "timed", "late", "end of frame", "update", "late",
                                               "next end of frame"}));
}

// 60 frames make 1 s, well past the 0.5 s waits, so the two that ignore the time scale end while
// it is zero. The scaled one has made no progress by then and needs the 30 frames (0.5 s) that
// follow at scale 1.
TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZero) {
    struct Row {
        const char* name;
        std::function<Wait()> make;
        bool holds;
    };
    const std::vector<Row> rows = {
        {"scaled", [] { return Delay(0.5); }, true},
        {"unscaled", [] { return DelayUnscaled(0.5); }, false},
        {"real time", [] { return DelayRealtime(0.5); }, false},
    };
    for (const Row& row : rows) {
        RestartEngine();
        ResetScene();
        engine->SetTimeScale(0.0);
        bool done = false;
        host->StartRoutine(YieldOnce(row.make(), done));
        engine->StepFrames(60);
        EXPECT_EQ(done, !row.holds) << row.name;
        engine->SetTimeScale(1.0);
        engine->StepFrames(30);
        EXPECT_TRUE(done) << row.name;
    }
}

Routine Child(std::vector<std::string>& trace) {
    trace.push_back("child starts");
    co_yield DelayFrames(2);
    trace.push_back("child ends");
}

// Yields once before throwing, so the failure comes from a later frame and not from the start of
// the child.
Routine FailingChild() {
    co_yield nullptr;
    throw std::runtime_error("child failed");
}

// The try block surrounds the yield, since a failure of the nested routine is rethrown in the
// parent at that point.
Routine Parent(std::vector<std::string>& trace) {
    trace.push_back("parent starts");
    co_yield Child(trace);
    trace.push_back("parent goes on in frame " + std::to_string(Time::FrameCount()));
    try {
        co_yield FailingChild();
    } catch (const std::exception& e) {
        trace.push_back(std::string("parent caught ") + e.what());
    }
}

// The child's two-frame delay ends in frame 2 and the parent goes on in that same frame, starting
// the failing child at once. That child resumes and throws in frame 3, where the parent catches
// it, so three frames cover everything.
TEST_F(RoutineTest, ANestedRoutineRunsAtOnceAndItsParentGoesOnTheMomentItEnds) {
    std::vector<std::string> trace;
    host->StartRoutine(Parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts"}));
    engine->StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts", "child ends",
                                               "parent goes on in frame 2", "parent caught child failed"}));
}

// A task rather than a routine: it waits with co_await and fails or returns after the given number
// of frames.
Task<int> Answer(int frames, bool fail) {
    co_await DelayFrames(frames);
    if (fail) throw std::runtime_error("task failed");
    co_return 42;
}

// Yields a task completed from outside, one that returns a value and one that fails. The int of
// the second is not used; only its end matters.
Routine AwaitTasks(CompletionSource<void>& source, std::vector<std::string>& trace) {
    co_yield source.GetTask();
    trace.push_back("source set in frame " + std::to_string(Time::FrameCount()));
    co_yield Answer(2, false);
    trace.push_back("task ended in frame " + std::to_string(Time::FrameCount()));
    try {
        co_yield Answer(1, true);
    } catch (const std::exception& e) {
        trace.push_back(e.what());
    }
}

TEST_F(RoutineTest, AYieldedTaskHoldsTheRoutineAndItsFailureIsRaisedAtTheYield) {
    std::vector<std::string> trace;
    CompletionSource<void> source;
    host->StartRoutine(AwaitTasks(source, trace));
    engine->StepFrames(2);
    EXPECT_TRUE(trace.empty());
    source.TrySetResult();  // seen in frame 3; the next task ends in frame 5's task pass, seen in frame 6
    // Runs to frame 8: the last task starts in frame 6, fails in frame 7's task pass, and the
    // routine sees that in frame 8.
    engine->StepFrames(6);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"source set in frame 3", "task ended in frame 6", "task failed"}));
}

// Never ends by itself, so only an outside stop can destroy its frame and release the guard. The
// first yield comes before the first increment, so ticks equals the number of frames in which it
// was resumed.
Routine Ticker(int& live, int& ticks) {
    Guard guard(live);
    while (true) {
        co_yield nullptr;
        ++ticks;
    }
}

// Tries each way of ending or disturbing a routine and checks two things: whether it stops, and
// whether its frame is destroyed inside the call or only at the end of the frame. Disabling the
// component is the one row that leaves it running.
TEST_F(RoutineTest, ARoutineEndsForGoodWithItsComponentOrItsObjectsActivation) {
    enum class Action {
        DestroyComponent,
        DestroyObject,
        DestroyObjectNow,
        Deactivate,
        DeactivateParent,
        Disable,
        Stop,
        StopAll
    };
    struct Row {
        const char* name;
        Action action;
        bool stops;
        bool atOnce;  // the frame is destroyed inside the call, not at the frame's end
    };
    const std::vector<Row> rows = {
        {"component destroyed", Action::DestroyComponent, true, false},
        {"object destroyed", Action::DestroyObject, true, false},
        {"object destroyed at once", Action::DestroyObjectNow, true, true},
        {"object deactivated", Action::Deactivate, true, true},
        {"parent deactivated", Action::DeactivateParent, true, true},
        {"component disabled", Action::Disable, false, false},
        {"StopRoutine", Action::Stop, true, true},
        {"StopAllRoutines", Action::StopAll, true, true},
    };
    for (const Row& row : rows) {
        RestartEngine();
        ResetScene();
        live = 0;
        ticks = 0;
        RoutineHandle handle = host->StartRoutine(Ticker(live, ticks));
        engine->StepFrames(2);
        ASSERT_EQ(ticks, 2) << row.name;
        switch (row.action) {
            case Action::DestroyComponent: Destroy(host); break;
            case Action::DestroyObject: Destroy(object); break;
            case Action::DestroyObjectNow: DestroyImmediate(object); break;
            case Action::Deactivate: object->SetActive(false); break;
            case Action::DeactivateParent: parent->SetActive(false); break;
            case Action::Disable: host->SetEnabled(false); break;
            case Action::Stop: host->StopRoutine(handle); break;
            case Action::StopAll: host->StopAllRoutines(); break;
        }
        if (row.atOnce) {
            EXPECT_EQ(live, 0) << row.name << ": guards release inside the call";
        }
        // Carries out the deferred destroys. The routine still steps once in this frame, which
        // takes ticks from 2 to 3 for those two rows.
        engine->StepFrames(1);
        if (row.stops) {
            EXPECT_EQ(live, 0) << row.name;
            EXPECT_FALSE(handle.IsRunning()) << row.name;
            // Reactivating shows that the routine was ended and not paused: ticks must stay at 2
            // over the next three frames.
            if (row.action == Action::Deactivate) object->SetActive(true);
            if (row.action == Action::DeactivateParent) parent->SetActive(true);
            engine->StepFrames(3);
            EXPECT_EQ(ticks,
                      row.action == Action::DestroyComponent || row.action == Action::DestroyObject ? 3 : 2)
                << row.name << ": a deferred destroy lets the frame's step run, then nothing more";
        } else {
            engine->StepFrames(3);
            // 2 frames before the action, 1 after it and 3 here make 6.
            EXPECT_EQ(ticks, 6) << row.name;
            EXPECT_EQ(live, 1) << row.name;
        }
    }
}

// Only the parent is inactive, which is enough to refuse the start. The Guard is the first
// statement of the body, so live at 0 shows that no part of it ran.
TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndReturnsAnEmptyHandle) {
    parent->SetActive(false);
    RoutineHandle handle = host->StartRoutine(Ticker(live, ticks));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(live, 0) << "the body never ran";
    EXPECT_TRUE(log->Contains("Parent/Object"));
    EXPECT_EQ(log->Count(LogType::Error), 1);
}

// Stops all routines of its own host from within a step. The code up to the next yield still runs,
// because a coroutine frame can't be destroyed while it is executing.
Routine StopsItself(Host& host, std::vector<std::string>& trace, int& live) {
    Guard guard(live);
    co_yield nullptr;
    host.StopAllRoutines();
    trace.push_back("the step runs to its yield");
    co_yield nullptr;
    trace.push_back("never");
}

TEST_F(RoutineTest, StoppingFromInsideTheRoutineTakesEffectWhenItsStepReturns) {
    std::vector<std::string> trace;
    RoutineHandle handle = host->StartRoutine(StopsItself(*host, trace, live));
    engine->StepFrames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"the step runs to its yield"});
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(handle.IsRunning());
}

// Throws with nothing around it to catch, so the exception leaves the routine.
Routine FailsOnFrame(int frame) {
    co_yield DelayFrames(frame);
    throw std::runtime_error("popup data missing");
}

// The failing routine is started first and ends in frame 1, yet the ticker on the same component
// still gets all three of its ticks.
TEST_F(RoutineTest, AnEscapedExceptionIsLoggedWithTheComponentAndOthersRunOn) {
    host->StartRoutine(FailsOnFrame(1));
    host->StartRoutine(Ticker(live, ticks));
    engine->StepFrames(3);
    EXPECT_EQ(ticks, 3);
    ASSERT_EQ(log->Count(LogType::Exception), 1);
    EXPECT_TRUE(log->Contains("Parent/Object"));
    EXPECT_TRUE(log->Contains("popup data missing"));
}

Routine WaitsWithToken(CancellationToken token, std::vector<std::string>& trace) {
    try {
        co_yield Delay(5.0, token);
    } catch (const OperationCanceled&) {
        trace.push_back("canceled");
    }
}

// The delay of 5 s is far longer than the three frames stepped, so only the cancellation can
// resume the routine.
TEST_F(RoutineTest, ACancelledTokenRaisesOperationCanceledAtTheYield) {
    std::vector<std::string> trace;
    CancellationTokenSource source;
    host->StartRoutine(WaitsWithToken(source.Token(), trace));
    engine->StepFrames(2);
    source.Cancel();
    engine->StepFrames(1);
    EXPECT_EQ(trace, std::vector<std::string>{"canceled"});
    EXPECT_TRUE(log->lines.empty()) << "a caught cancellation is not an error";
}

TEST_F(RoutineTest, ATaskCanAwaitARoutineAndStopsItWhenDropped) {
    Task<void> finishing = []() -> Task<void> {
        // Lives in the task's frame, which stays suspended at the co_await, so the routine's
        // reference to it remains valid.
        bool done = false;
        co_await YieldOnce(DelayFrames(2), done);
        if (!done) throw std::logic_error("resumed before the routine ended");
    }();
    Task<void> failing = []() -> Task<void> { co_await FailsOnFrame(1); }();
    // The counters are passed as parameters because the closure is a temporary: parameters are
    // kept in the coroutine frame, while captures would be gone once this statement ends.
    Task<void> endless = [](int& live, int& ticks) -> Task<void> { co_await Ticker(live, ticks); }(live,
                                                                                                   ticks);
    engine->StepFrames(2);
    EXPECT_TRUE(finishing.IsCompletedSuccessfully());
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_EQ(log->Count(LogType::Exception), 0) << "the awaiting task gets the failure, so it is not logged";
    EXPECT_EQ(live, 1);
    // Replacing the task destroys its suspended frame and with it the awaited routine, so the
    // guard is released at once without another step.
    endless = Task<void>();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(engine->GetSystem<RoutineRunner>().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanWaitForASceneLoad) {
    engine->Scenes().Register("Menu", [](Scene&) {});
    // The load replaces the scene that holds the host. Keeping the parent alive keeps the host,
    // and so the routine that waits for the load.
    DontDestroyOnLoad(parent);
    std::vector<std::string> trace;
    // The trace is a parameter and not a capture, since the closure is gone before the routine
    // resumes.
    host->StartRoutine([](std::vector<std::string>& trace) -> Routine {
        co_yield Engine::Current().Scenes().LoadSceneAsync("Menu");
        trace.push_back(Engine::Current().Scenes().ActiveSceneName());
    }(trace));
    engine->StepFrames(5);
    EXPECT_EQ(trace, std::vector<std::string>{"Menu"});
}

}  // namespace
}  // namespace engine

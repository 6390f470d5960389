/*
 * Checks calls that a component schedules by name, once or repeatedly, against a clock stepped in
 * frames of 1/60 s. A call fires in the first frame whose scaled time has reached its due time, at
 * most once per frame, and repeats stay on a grid counted from the moment of scheduling. The tests
 * record frame numbers, times or counts, and also cover cancelling, a stopped clock, the end of
 * the component and calls that throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/routines/TimedCalls.h"
#include "engine/tasks/AsyncTestSupport.h"

namespace engine {
namespace {

using testing::AsyncTest;

// Adds nothing of its own; Invoke, InvokeRepeating and the other calls come from Component.
class Caller : public Component {};

class TimedCallsTest : public AsyncTest {
protected:
    TimedCallsTest() { ResetScene(); }

    // Needed again after each RestartEngine, so that object and caller point into the new engine.
    void ResetScene() {
        object = GameObject::Create("Clock");
        caller = object->AddComponent<Caller>();
    }

    // The returned callback holds only a reference, so the vector must outlive the frames in which
    // the callback can fire.
    std::function<void()> RecordFrame(std::vector<std::int64_t>& frames) {
        return [&frames] { frames.push_back(Time::FrameCount()); };
    }

    GameObject* object = nullptr;
    Caller* caller = nullptr;
};

TEST_F(TimedCallsTest, CallsLandOnTheSteppedClock) {
    using Frames = std::vector<std::int64_t>;
    struct Row {
        const char* name;
        std::function<void(Caller&, std::function<void()>)> schedule;
        Frames frames;  // within the first 18 frames of 1/60 s
    };
    // With a step of 0.05 s the due times 0, 0.05 and 0.1 fall on frames 1, 3 and 6. Counting from
    // the first firing in frame 1 would give 1, 4 and 7 instead. At 0.004 s several beats are due
    // in each frame, but only one call is made.
    const std::vector<Row> rows = {
        {"Invoke after 0 s", [](Caller& c, auto fn) { c.Invoke("once", 0.0, fn); }, {1}},
        {"Invoke after 0.1 s", [](Caller& c, auto fn) { c.Invoke("once", 0.1, fn); }, {6}},
        {"repeating from the next frame, on a grid from the call",
         [](Caller& c, auto fn) { c.InvokeRepeating("beat", 0.0, 0.05, fn); },
         {1, 3, 6, 9, 12, 15, 18}},
        {"repeating after a first delay", [](Caller& c, auto fn) { c.InvokeRepeating("beat", 0.1, 0.1, fn); },
         {6, 12, 18}},
        {"interval shorter than a frame: once a frame",
         [](Caller& c, auto fn) { c.InvokeRepeating("beat", 0.0, 0.004, fn); },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    };
    for (const Row& row : rows) {
        RestartEngine();
        ResetScene();
        Frames frames;
        row.schedule(*caller, RecordFrame(frames));
        engine->StepFrames(18);
        EXPECT_EQ(frames, row.frames) << row.name;
    }
}

TEST_F(TimedCallsTest, ARepeatingCallKeepsItsGridAcrossALongFrame) {
    std::vector<double> times;
    caller->InvokeRepeating("beat", 0.1, 0.1, [&] { times.push_back(Time::ScaledTime()); });
    engine->StepFrames(6);  // 0.1: first beat
    engine->Step(0.25);     // to 0.35: beats 0.2 and 0.3 fall in one frame, which calls once
    // The next grid point after 0.35 is 0.4, three frames on. An interval counted from the late
    // call would end at 0.45 and leave only two entries.
    engine->StepFrames(3);  // to 0.4: back on the grid
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1], 0.35, 1e-9);
    EXPECT_NEAR(times[2], 0.40, 1e-9);
}

TEST_F(TimedCallsTest, CancelInvokeAndIsInvokingGoByName) {
    int a = 0;
    int b = 0;
    int beat = 0;
    caller->Invoke("a", 0.1, [&] { ++a; });
    caller->Invoke("b", 0.1, [&] { ++b; });
    caller->InvokeRepeating("beat", 0.0, 0.02, [&] { ++beat; });
    EXPECT_TRUE(caller->IsInvoking("a"));
    EXPECT_FALSE(caller->IsInvoking("nothing"));

    caller->CancelInvoke("a");
    EXPECT_FALSE(caller->IsInvoking("a"));
    EXPECT_TRUE(caller->IsInvoking());
    // Six frames reach 0.1 s, when both one-off calls would be due, so a at 0 shows the
    // cancellation and b at 1 the normal case.
    engine->StepFrames(6);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(caller->IsInvoking("b")) << "a one-off call is done once it fired";
    EXPECT_TRUE(caller->IsInvoking("beat"));

    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    // Taken after the cancellation, so that one more beat in the next six frames would show.
    const int beats = beat;
    engine->StepFrames(6);
    EXPECT_EQ(beat, beats);
}

TEST_F(TimedCallsTest, ACallMayCancelItselfOrScheduleAnother) {
    std::vector<std::int64_t> frames;
    caller->InvokeRepeating("beat", 0.0, 0.05, [&] {
        frames.push_back(Time::FrameCount());
        // The second beat is the one due at 0.05 s, in frame 3. Cancelling from inside it must
        // keep the beat at 0.1 s from firing.
        if (frames.size() == 2) caller->CancelInvoke("beat");
    });
    std::vector<std::int64_t> chained;
    caller->Invoke("first", 0.0, [&] {
        chained.push_back(Time::FrameCount());
        caller->Invoke("second", 0.0, [&] { chained.push_back(Time::FrameCount()); });
    });
    engine->StepFrames(12);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(chained, (std::vector<std::int64_t>{1, 2}))
        << "a call set during a call waits for a later frame";
}

// The 30 frames at scale zero add nothing to the due times. The 12 frames that follow make 0.2 s,
// just enough for two beats and the single call.
TEST_F(TimedCallsTest, CallsHoldAtTimeScaleZero) {
    int calls = 0;
    engine->SetTimeScale(0.0);
    caller->Invoke("once", 0.2, [&] { ++calls; });
    caller->InvokeRepeating("beat", 0.1, 0.1, [&] { ++calls; });
    engine->StepFrames(30);
    EXPECT_EQ(calls, 0);
    engine->SetTimeScale(1.0);
    engine->StepFrames(12);
    EXPECT_EQ(calls, 3) << "the beats at 0.1 and 0.2 and the call at 0.2";
}

// Unlike routines, timed calls survive the deactivation of their object; only destroying the
// component or its object ends them.
TEST_F(TimedCallsTest, CallsDieWithTheirComponentOnly) {
    enum class Action { DestroyComponent, DestroyObject, Deactivate, Disable };
    struct Row {
        const char* name;
        Action action;
        bool dies;
    };
    const std::vector<Row> rows = {
        {"component destroyed", Action::DestroyComponent, true},
        {"object destroyed", Action::DestroyObject, true},
        {"object deactivated", Action::Deactivate, false},
        {"component disabled", Action::Disable, false},
    };
    for (const Row& row : rows) {
        RestartEngine();
        ResetScene();
        int calls = 0;
        caller->InvokeRepeating("beat", 0.0, 0.01, [&] { ++calls; });
        // Adds 100 so that this call can be told apart from the beats, which add 1 each.
        caller->Invoke("later", 0.5, [&] { calls += 100; });
        engine->StepFrames(1);
        switch (row.action) {
            case Action::DestroyComponent: Destroy(caller); break;
            case Action::DestroyObject: Destroy(object); break;
            case Action::Deactivate: object->SetActive(false); break;
            case Action::Disable: caller->SetEnabled(false); break;
        }
        engine->StepFrames(1);  // the destroy lands at this frame's end
        const int before = calls;
        engine->StepSeconds(1.0);
        if (row.dies) {
            EXPECT_EQ(calls, before) << row.name;
            EXPECT_EQ(engine->GetSystem<TimedCalls>().IsInvoking(*caller), false) << row.name;
        } else {
            // One second is 60 frames with one beat each, as the 0.01 s interval is shorter than a
            // frame, plus 100 from the later call due at 0.5 s.
            EXPECT_EQ(calls, before + 60 + 100) << row.name;
        }
    }
}

TEST_F(TimedCallsTest, AThrowingCallIsLoggedAndARepeatingOneGoesOn) {
    int calls = 0;
    caller->InvokeRepeating("flaky", 0.0, 0.01, [&] {
        ++calls;
        throw std::runtime_error("tick failed");
    });
    // An interval of zero is refused with a log entry. Had it been scheduled, its callback would
    // push calls above 3.
    caller->InvokeRepeating("bad interval", 0.0, 0.0, [&] { ++calls; });
    engine->StepFrames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log->Count(LogType::Exception), 3);
    EXPECT_TRUE(log->Contains("timed call \"flaky\" of Clock"));
    EXPECT_TRUE(log->Contains("needs an interval above 0"));
}

}  // namespace
}  // namespace engine

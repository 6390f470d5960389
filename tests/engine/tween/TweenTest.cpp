/*
 * Checks how one tween turns time into values: easing, loops, delay, relative and speed-based
 * ends, time scale, and callbacks or setters that throw. Most tests drive a local float through
 * TweenValue, which is linear, so the expected value is the elapsed share of the range. The tweens
 * write through references, so a tween still running when its float goes out of scope must be
 * killed before the next step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Tween.h"

namespace tweentest {
namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::TweenHandle;

using TweenTest = TweenFixture;

TEST_F(TweenTest, FloatFollowsItsEaseAndFinishesExactlyOnce) {
    float value = 0;
    int updates = 0, completes = 0, kills = 0;
    TweenHandle handle =
        TweenValue(value, 10, 1.0).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }).OnKill([&] {
            ++kills;
        });
    EXPECT_TRUE(handle.IsPlaying());
    for (float expected : {2.5f, 5.0f, 7.5f}) {
        engine.Step(0.25);
        EXPECT_FLOAT_EQ(value, expected);
        EXPECT_EQ(completes, 0);
    }
    engine.Step(0.25);
    EXPECT_EQ(value, 10.0f);
    // The frame that reaches the end also counts as an update: three steps on the way plus the
    // last.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);  // auto-kill
    EXPECT_FALSE(handle.IsActive());
    engine.Step(0.25);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    engine::tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0);
    engine.Step(0.5);
    // Halfway through, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, AdvanceHandsBackTheTimePastTheEnd) {
    float value = 0;
    // Works on the node itself, so time is fed in directly and no engine step is involved.
    auto node = TweenValue(value, 10, 1.0).Lock();
    EXPECT_EQ(node->Advance(0.75), 0.0);
    // 0.75 + 0.5 is 1.25 on a 1 s tween, so the 0.25 left over is handed back.
    EXPECT_EQ(node->Advance(0.5), 0.25);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(node->IsComplete());
}

struct LoopRow {
    const char* name;
    LoopType type;
    int loops;
    std::vector<std::pair<double, float>> steps;  // frame length, value after it
    // False for rows whose steps stop before the last loop ends, and for the endless one.
    bool completeAtEnd;
};

// A linear 0 -> 10 over 1 s. Landing on a boundary shows the end of the loop just finished.
TEST_F(TweenTest, LoopsLandOnExactBoundariesEvenInOneLongFrame) {
    // Yoyo runs every second loop backwards: 3.25 s is a quarter into the fourth loop, so 10 - 2.5
    // = 7.5. Incremental starts each loop where the last one ended, so 2.5 s gives 25. Restart
    // begins again from 0, so 2.25 s gives 2.5, and the 5 s frame after it stops at 10. In the
    // endless row, 10.25 s lies in a forward loop (2.5) and 11.25 s in a backward one (7.5).
    const LoopRow rows[] = {
        {"Restart",
         LoopType::Restart,
         3,
         {{0.5, 5}, {0.5, 10}, {0.5, 5}, {0.5, 10}, {0.75, 7.5f}, {0.25, 10}},
         true},
        {"Yoyo",
         LoopType::Yoyo,
         3,
         {{0.5, 5}, {0.5, 10}, {0.5, 5}, {0.5, 0}, {0.75, 7.5f}, {0.25, 10}},
         true},
        {"Incremental",
         LoopType::Incremental,
         3,
         {{0.5, 5}, {0.5, 10}, {0.5, 15}, {0.5, 20}, {1.0, 30}},
         true},
        {"Restart, one long frame", LoopType::Restart, 3, {{2.25, 2.5f}, {5.0, 10}}, true},
        {"Yoyo, one long frame", LoopType::Yoyo, 4, {{3.25, 7.5f}}, false},
        {"Incremental, one long frame", LoopType::Incremental, 3, {{2.5, 25}}, false},
        {"Yoyo forever", LoopType::Yoyo, -1, {{10.25, 2.5f}, {1.0, 7.5f}}, false},
    };
    for (const LoopRow& row : rows) {
        SCOPED_TRACE(row.name);
        float value = 0;
        int completes = 0;
        TweenHandle handle =
            TweenValue(value, 10, 1.0).SetLoops(row.loops, row.type).OnComplete([&] { ++completes; });
        for (const auto& [dt, expected] : row.steps) {
            engine.Step(dt);
            EXPECT_FLOAT_EQ(value, expected) << "after a frame of " << dt;
        }
        EXPECT_EQ(completes, row.completeAtEnd ? 1 : 0);
        // Rows that stop short or loop forever still have a live tween writing to this pass's
        // value, which is about to go out of scope.
        handle.Kill();
    }
}

TEST_F(TweenTest, EndlessLoopsCannotBeCompletedButCanBeKilled) {
    float value = 0;
    TweenHandle handle = TweenValue(value, 10, 1.0).SetLoops(-1);
    EXPECT_EQ(handle.TotalDuration(), std::numeric_limits<double>::infinity());
    engine.Step(0.5);
    // An endless tween has no end value to jump to, so the call logs a warning and the tween plays
    // on.
    handle.Complete();
    EXPECT_TRUE(LoggedSomething("loops forever"));
    EXPECT_TRUE(handle.IsPlaying());
    handle.Kill();
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValueWhenItEnds) {
    float value = 0;
    TweenHandle handle = TweenValue(value, 10, 1.0).SetDelay(0.5);
    engine.Step(0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(handle.Lock()->HasBegun());
    value = 2;  // changed while waiting: the tween starts from here
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(value, 4);  // a quarter of the way from 2 to 10
    // Elapsed includes the delay: 0.5 waiting plus 0.25 running.
    EXPECT_DOUBLE_EQ(handle.Elapsed(), 0.75);
    engine.Step(0.75);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, RelativeSnappingAndSpeedBasedShapeTheValues) {
    float relative = 3;
    // The end counts from the start value: 3 + 4 = 7, and after 0.375 s it stands at 3 + 1.5 =
    // 4.5.
    TweenValue(relative, 4, 1.0).SetRelative();

    float snapped = 0;
    TweenValue(snapped, 10, 1.0).SetSnapping();

    float speedy = 0;
    // The 5.0 is read as a speed, not a duration, so covering 10 units takes 2 s and 0.375 s
    // covers 1.875.
    TweenHandle speed = TweenValue(speedy, 10, 5.0).SetSpeedBased();  // 5 units a second

    engine.Step(0.375);
    EXPECT_FLOAT_EQ(relative, 4.5f);
    EXPECT_EQ(snapped, 4.0f);  // 3.75 rounded
    EXPECT_FLOAT_EQ(speedy, 1.875f);
    EXPECT_DOUBLE_EQ(speed.TotalDuration(), 2.0);
    engine.Step(0.625);
    EXPECT_EQ(relative, 7.0f);
    EXPECT_FLOAT_EQ(speedy, 5.0f);
    engine.Step(1.0);
    EXPECT_EQ(speedy, 10.0f);
    EXPECT_FALSE(speed.IsActive());
}

TEST_F(TweenTest, TimingOptionsAreRefusedOnceTheTweenRuns) {
    float value = 0;
    TweenHandle handle = TweenValue(value, 10, 1.0);
    engine.Step(0.5);
    // The tween is already halfway, so these calls change nothing and it still ends at 10 after 1
    // s.
    handle.SetLoops(3).SetDelay(1).SetRelative();
    EXPECT_EQ(handle.Lock()->Loops(), 1);
    EXPECT_EQ(handle.Lock()->Delay(), 0.0);
    EXPECT_TRUE(LoggedSomething("SetLoops is ignored"));
    EXPECT_TRUE(LoggedSomething("SetRelative is ignored"));
    engine.Step(0.5);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, IgnoreTimeScaleRunsWhileTimeIsStopped) {
    engine.SetTimeScale(0);
    float scaled = 0, unscaled = 0;
    TweenValue(scaled, 10, 1.0);
    TweenValue(unscaled, 10, 1.0).SetIgnoreTimeScale();
    int scaledCalls = 0, unscaledCalls = 0;
    engine::tween::DelayedCall(0.5, [&] { ++scaledCalls; });
    engine::tween::DelayedCall(
        0.5, [&] { ++unscaledCalls; }, true);

    engine.Step(0.25);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 2.5f);
    engine.Step(0.25);
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_EQ(scaledCalls, 0);

    engine.SetTimeScale(0.5);
    // At half speed this frame adds 0.25 s of scaled time, giving 2.5. The scaled call needs 0.5 s
    // and so waits for the next frame.
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_EQ(scaledCalls, 0);
    engine.Step(0.5);
    EXPECT_EQ(scaledCalls, 1);
}

// Made in Update, the tween counts from the next frame, so its time matches the clock.
class TweenStarter final : public engine::Component {
public:
    float value = 0;
    engine::tween::TweenHandle handle;

protected:
    void Update() override {
        // Makes a single tween: once it has advanced, value is no longer 0, even after the tween
        // ends and its handle goes inactive.
        if (!handle.IsActive() && value == 0) {
            handle = engine::tween::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0)
                         .SetEase(Ease::Linear);
        }
    }
};

TEST_F(TweenTest, MadeDuringUpdateCountsFromTheNextFrame) {
    auto* starter = engine::GameObject::Create("Starter")->AddComponent<TweenStarter>();
    engine.Step(0.25);
    ASSERT_TRUE(starter->handle.IsActive());
    EXPECT_EQ(starter->handle.Elapsed(), 0.0);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(starter->value, 2.5f);
}

TEST_F(TweenTest, CallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
    float value = 0;
    int completes = 0;
    // Throws on each update, yet the value, the later steps and OnComplete are unaffected.
    TweenValue(value, 10, 1.0).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] {
        ++completes;
    });
    engine.Step(0.5);
    EXPECT_TRUE(LoggedSomething("boom"));
    engine.Step(0.5);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ThrowingSetterDropsOnlyThatTween) {
    float kept = 0;
    TweenValue(kept, 10, 1.0);
    // Unlike a throwing callback, a throwing setter ends its tween; the other tween in the same
    // frame still moves to 5.
    TweenHandle broken = engine::tween::To([] { return 0.0f; },
                                           [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0);
    engine.Step(0.5);
    EXPECT_TRUE(LoggedSomething("bad setter"));
    EXPECT_FALSE(broken.IsActive());
    EXPECT_FLOAT_EQ(kept, 5);
}

}  // namespace
}  // namespace tweentest

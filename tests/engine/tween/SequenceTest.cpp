/*
 * Checks sequences, timelines that place tweens, pauses, callbacks and other sequences and play
 * them as one. Each test builds a timeline, steps the engine by chosen times and compares the
 * tweened floats and the logged events with values worked out by hand. The tests cover placement,
 * the loop types, completing, restarting and killing, and the changes a sequence refuses. Once a
 * tween is in a sequence, only the sequence drives it. Most steps are multiples of 0.25 s, which
 * floating point holds exactly, so boundaries are hit without rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Sequence.h"

namespace tweentest {
namespace {

using engine::Vector2;
using engine::tween::LoopType;
using engine::tween::SequenceHandle;
using engine::tween::TweenHandle;

// One timeline using every way of placing things, logging each event with the values at
// that moment:
//   0.00-1.00 a          (Append)
//   0.00-0.50 b          (Join)
//   0.25-0.75 d          (Insert at 0.25)
//   1.00-1.50 interval   (AppendInterval)
//   1.50      "cb1.5"    (AppendCallback)
//   1.50-2.00 nested: c 0-0.5, then "nested cb"   (Append of a sequence)
//   1.75      "cb1.75"   (InsertCallback)
class SequenceTest : public TweenFixture {
protected:
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> events;

    // Moves value to 1 over the duration and logs its completion. The callback keeps the name
    // pointer, not a copy, which works because the callers pass string literals.
    TweenHandle Logged(float& value, const char* name, double duration) {
        return TweenValue(value, 1, duration).OnComplete([this, name] {
            events.push_back(std::string(name) + " done");
        });
    }

    std::string Values() const {
        // Prints hundredths and cuts off the rest, so 0.5 gives "50" and a value just under 1
        // would give "99". The expected strings therefore need tweens to land exactly on their end
        // values.
        auto f = [](float v) { return std::to_string(static_cast<int>(v * 100)); };
        return " a" + f(a) + " b" + f(b) + " c" + f(c) + " d" + f(d);
    }

    SequenceHandle BuildTimeline() {
        SequenceHandle nested = engine::tween::NewSequence();
        // The nested sequence is filled before it is appended, so its length of 0.5 s is known
        // when the outer one places it.
        nested.Append(Logged(c, "c", 0.5)).AppendCallback([this] {
            events.push_back("nested cb" + Values());
        });
        nested.OnComplete([this] { events.push_back("nested done"); });

        SequenceHandle sequence = engine::tween::NewSequence();
        // Appending moves the end on: 1.0 after a, 1.5 after the interval, 2.0 after the nested
        // sequence. Join starts b together with a, at 0. Insert and InsertCallback take absolute
        // times inside that span, so they leave the total at 2.0.
        sequence.Append(Logged(a, "a", 1.0))
            .Join(Logged(b, "b", 0.5))
            .AppendInterval(0.5)
            .AppendCallback([this] { events.push_back("cb1.5" + Values()); })
            .Append(nested)
            .Insert(0.25, Logged(d, "d", 0.5))
            .InsertCallback(1.75, [this] { events.push_back("cb1.75" + Values()); });
        sequence.OnComplete([this] { events.push_back("sequence done"); });
        return sequence;
    }
};

// Shared by the test with short frames and the one with a single long frame, so both must give the
// same order and the same values. At 1.75 s c is 0.25 s into its 0.5 s, hence "c50".
const std::vector<std::string> TimelineEvents = {
    "b done",
    "d done",
    "a done",
    "cb1.5 a100 b100 c0 d100",
    "cb1.75 a100 b100 c50 d100",
    "c done",
    "nested cb a100 b100 c100 d100",
    "nested done",
    "sequence done",
};

TEST_F(SequenceTest, EveryPlacementLandsOnItsBoundaryFrameByFrame) {
    SequenceHandle sequence = BuildTimeline();
    EXPECT_DOUBLE_EQ(sequence.TotalDuration(), 2.0);
    struct Checkpoint {
        float a, b, c, d;
        // The number of events logged so far, not just those of this frame. The last frame raises
        // it from 5 to 9, because four of them fall on 2.0 s.
        std::size_t events;
    };
    const Checkpoint checkpoints[] = {
        {0.25f, 0.5f, 0, 0, 0},  // 0.25: d only just begins
        {0.5f, 1, 0, 0.5f, 1},   // 0.50: b done
        {0.75f, 1, 0, 1, 2},     // 0.75: d done
        {1, 1, 0, 1, 3},         // 1.00: a done
        {1, 1, 0, 1, 3},         // 1.25: the interval
        {1, 1, 0, 1, 4},         // 1.50: cb1.5, c about to begin
        {1, 1, 0.5f, 1, 5},      // 1.75: cb1.75
        {1, 1, 1, 1, 9},         // 2.00: c, the nested callback, nested, sequence
    };
    for (std::size_t i = 0; i < std::size(checkpoints); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        engine.Step(0.25);
        const Checkpoint& expected = checkpoints[i];
        EXPECT_FLOAT_EQ(a, expected.a);
        EXPECT_FLOAT_EQ(b, expected.b);
        EXPECT_FLOAT_EQ(c, expected.c);
        EXPECT_FLOAT_EQ(d, expected.d);
        EXPECT_EQ(events.size(), expected.events);
    }
    EXPECT_EQ(events, TimelineEvents);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, OneLongFrameCrossesEveryBoundaryInTimeOrder) {
    SequenceHandle sequence = BuildTimeline();
    // Goes well past the 2.0 s length. The callbacks must still see the values of their own
    // moment, such as c at 0 for cb1.5, and not the final ones.
    engine.Step(5.0);
    EXPECT_EQ(events, TimelineEvents);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, EachAppendedTweenStartsFromWhatTheLastOneLeft) {
    engine::RectTransform& rect = MakeRect("Box");
    SequenceHandle sequence = engine::tween::NewSequence();
    // The prepended pause pushes both moves back by 0.5 s, to 0.5-1.5 and 1.5-2.5, although it is
    // added last.
    sequence.Append(engine::tween::AnchoredMove(rect, {10, 0}, 1).SetEase(engine::tween::Ease::Linear))
        .Append(engine::tween::AnchoredMove(rect, {10, 20}, 1).SetEase(engine::tween::Ease::Linear))
        .PrependInterval(0.5);
    engine.Step(0.5);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, 0));
    engine.Step(1.0);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 0));
    engine.Step(0.5);
    // Halfway through the second move. It must take its start, (10, 0), when it begins; a start of
    // (0, 0) read while building would give (5, 10) here.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 10));
    engine.Step(0.5);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 20));
}

TEST_F(SequenceTest, RestartLoopsRewindAndRefireTheirCallbacks) {
    std::vector<std::string> log;
    SequenceHandle sequence = engine::tween::NewSequence();
    sequence.AppendCallback([&] { log.push_back("start a" + std::to_string(a)); })
        .Append(TweenValue(a, 10, 1))
        .AppendCallback([&] { log.push_back("end a" + std::to_string(a)); })
        .SetLoops(3, LoopType::Restart);
    // One loop lasts 1 s, so 1.5 s is halfway through the second, and the next 0.75 s leads a
    // quarter into the third.
    engine.Step(1.5);
    EXPECT_FLOAT_EQ(a, 5);
    engine.Step(0.75);
    EXPECT_FLOAT_EQ(a, 2.5f);
    // Each "start" shows 0, so the value is rewound before the callback at the start of a loop
    // runs.
    const std::vector<std::string> expected = {
        "start a0.000000", "end a10.000000", "start a0.000000", "end a10.000000", "start a0.000000",
    };
    EXPECT_EQ(log, expected);
    engine.Step(1.0);
    EXPECT_EQ(log.back(), "end a10.000000");
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwardAndCallbacksFireOnBothPasses) {
    int middle = 0;
    SequenceHandle sequence = engine::tween::NewSequence();
    sequence.Append(TweenValue(a, 10, 1))
        .AppendCallback([&] { ++middle; })
        .Append(TweenValue(b, 10, 1))
        .SetLoops(2, LoopType::Yoyo);
    // One pass takes 2 s, so the fourth step reaches the turning point and the later pairs repeat
    // the earlier ones in reverse.
    const std::pair<float, float> expected[] = {{5, 0},  {10, 0}, {10, 5}, {10, 10},
                                                {10, 5}, {10, 0}, {5, 0},  {0, 0}};
    // The callback sits at 1 s, which the way back crosses at 3 s, the sixth step.
    const int middleCount[] = {0, 1, 1, 1, 1, 2, 2, 2};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("after " + std::to_string(0.5 * (i + 1)) + " s");
        engine.Step(0.5);
        EXPECT_FLOAT_EQ(a, expected[i].first);
        EXPECT_FLOAT_EQ(b, expected[i].second);
        EXPECT_EQ(middle, middleCount[i]);
    }
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, IncrementalLoopsCarryOnFromTheLastEnd) {
    SequenceHandle sequence = engine::tween::NewSequence();
    sequence.Append(TweenValue(a, 10, 1)).Append(TweenValue(b, 5, 1)).SetLoops(3, LoopType::Incremental);
    // Half a second into the second loop: a has its 10 from the first loop plus 5, while b waits
    // at its first end.
    engine.Step(2.5);
    EXPECT_FLOAT_EQ(a, 15);
    EXPECT_FLOAT_EQ(b, 5);
    // At 6 s all three loops are done, giving 3 x 10 and 3 x 5.
    engine.Step(3.5);
    EXPECT_FLOAT_EQ(a, 30);
    EXPECT_FLOAT_EQ(b, 15);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedSequenceInsideAYoyoParentRunsBackwardToo) {
    SequenceHandle inner = engine::tween::NewSequence();
    inner.Append(TweenValue(a, 10, 1)).Append(TweenValue(b, 10, 1));
    SequenceHandle outer = engine::tween::NewSequence();
    outer.Append(inner).SetLoops(2, LoopType::Yoyo);
    // The inner sequence lasts 2 s, so this is 0.5 s into the way back. Its last child runs
    // backward first: b has dropped to 5 while a is still at 10.
    engine.Step(2.5);
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_FLOAT_EQ(b, 5);
    engine.Step(1.0);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FLOAT_EQ(b, 0);
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, ACallbackAtTheStartRunsBeforeAnythingMoves) {
    std::vector<float> seen;
    SequenceHandle sequence = engine::tween::NewSequence();
    // The callback shares time 0 with the tween that was added before it, yet must run first. In
    // the second loop it has to see 0 again, not the 10 that the first loop left.
    sequence.Append(TweenValue(a, 10, 1)).InsertCallback(0, [&] { seen.push_back(a); }).SetLoops(2);
    engine.Step(1.5);
    EXPECT_EQ(seen, (std::vector<float>{0, 0}));
    EXPECT_FLOAT_EQ(a, 5);
}

TEST_F(SequenceTest, SequenceOfOnlyCallbacksFiresThemOnItsFirstStep) {
    std::vector<int> order;
    engine::tween::NewSequence().AppendCallback([&] { order.push_back(1); }).AppendCallback([&] {
        order.push_back(2);
    });
    // The timeline has no length, so a step of zero time is enough to fire both callbacks, in the
    // order they were added.
    engine.Step(0.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SequenceTest, CompleteJumpsToTheEndWithoutInnerCallbacks) {
    int inner = 0, done = 0;
    SequenceHandle sequence = engine::tween::NewSequence();
    sequence.Append(TweenValue(a, 10, 1).OnComplete([&] { ++inner; }))
        .AppendCallback([&] { ++inner; })
        .Append(TweenValue(b, 10, 1))
        .OnComplete([&] { ++done; });
    engine.Step(0.5);
    // Called while a is halfway and b has not begun. Both must jump to their ends, and only the
    // sequence's own OnComplete may fire: neither the child's completion nor the callback in
    // between counts.
    sequence.Complete();
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartRewindsEveryChildAndPlaysItAllAgain) {
    int starts = 0;
    SequenceHandle sequence = engine::tween::NewSequence();
    // Both tweens drive the same float, the first from 0 to 10 and the second from 10 to 20, so a
    // rewind has two recorded starts to choose from.
    sequence.AppendCallback([&] { ++starts; }).Append(TweenValue(a, 10, 1)).Append(TweenValue(a, 20, 1));
    // Refused with a log message. The values below stay linear, 15 after 1.5 s, which shows that
    // the ease had no effect.
    sequence.SetEase(engine::tween::Ease::InBack);
    EXPECT_TRUE(LoggedSomething("ignored on a sequence"));
    engine.Step(1.5);
    EXPECT_FLOAT_EQ(a, 15);
    sequence.Restart();
    // Restart rewinds within the call, with no step in between.
    EXPECT_EQ(a, 0.0f);  // the earliest start value wins
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_EQ(starts, 2);
    engine.Step(1.5);
    EXPECT_EQ(a, 20.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildren) {
    int childKills = 0;
    TweenHandle child = TweenValue(a, 10, 1).OnKill([&] { ++childKills; });
    SequenceHandle sequence = engine::tween::NewSequence();
    sequence.Append(child);
    engine.Step(0.5);
    // Ends the child as well, firing its OnKill once. The value stays where it was, at 5, and the
    // later step no longer moves it.
    sequence.Kill();
    EXPECT_EQ(childKills, 1);
    EXPECT_FALSE(child.IsActive());
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(a, 5);
}

TEST_F(SequenceTest, ChildrenAreDrivenOnlyThroughTheirSequence) {
    TweenHandle child = TweenValue(a, 10, 1);
    SequenceHandle sequence = engine::tween::NewSequence();
    sequence.Append(child);
    // Both calls are refused with a log message, so the child plays on and reaches 5 after half a
    // second.
    child.Kill();
    child.Pause();
    EXPECT_TRUE(LoggedSomething("inside a sequence"));
    engine.Step(0.5);
    EXPECT_TRUE(child.IsActive());
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_EQ(engine.GetSystem<engine::tween::TweenManager>().ActiveCount(), 1u);  // only the sequence
}

TEST_F(SequenceTest, ABuiltOrRunningTimelineRefusesChanges) {
    // Stepped before it is appended, so it has already played on its own and the sequence must
    // turn it down.
    TweenHandle running = TweenValue(a, 10, 1);
    engine.Step(0.25);

    SequenceHandle sequence = engine::tween::NewSequence();
    sequence.Append(running);
    EXPECT_TRUE(LoggedSomething("already run"));
    sequence.Append(sequence);
    EXPECT_TRUE(LoggedSomething("cannot contain itself"));

    TweenHandle shared = TweenValue(b, 10, 1);
    SequenceHandle other = engine::tween::NewSequence();
    sequence.Append(shared);
    other.Append(shared);
    EXPECT_TRUE(LoggedSomething("already in a sequence"));
    // The refused tween adds nothing to the second sequence, whose length stays 0.
    EXPECT_DOUBLE_EQ(other.TotalDuration(), 0.0);

    // Once this step has started the sequence, its timeline is closed.
    engine.Step(0.25);
    sequence.AppendInterval(5);
    EXPECT_TRUE(LoggedSomething("cannot change once it runs"));
    // Only the shared tween was accepted, so the length is its 1 s; neither the running tween, the
    // sequence itself nor the late interval counts.
    EXPECT_DOUBLE_EQ(sequence.TotalDuration(), 1.0);
}

TEST_F(SequenceTest, EndlessOrSpeedBasedChildrenAreTamed) {
    SequenceHandle sequence = engine::tween::NewSequence();
    sequence.Append(TweenValue(a, 10, 1).SetLoops(-1)).Append(TweenValue(b, 10, 2).SetSpeedBased());
    EXPECT_TRUE(LoggedSomething("cannot loop forever"));
    // The endless child is cut to one pass of 1 s, and the other keeps 2 as its length in seconds,
    // giving 3.
    EXPECT_DOUBLE_EQ(sequence.TotalDuration(), 3.0);
    engine.Step(2.0);
    EXPECT_TRUE(LoggedSomething("speed-based is ignored inside a sequence"));
    // One second into its two, b is halfway. Read as a speed, 2 units per second would need 5 s
    // and give only 2.
    EXPECT_FLOAT_EQ(b, 5);
}

}  // namespace
}  // namespace tweentest

/*
 * Steps an engine by hand and checks what becomes of live tweens when they are killed, completed,
 * paused or restarted, or when their target or link owner dies. Most tests start a tween on a
 * local float or a RectTransform, step part of its duration, act on it, then step further to show
 * that nothing more runs. Callbacks record into locals captured by reference, so those locals must
 * outlive every step that can still run the tween. Step lengths such as 0.25 and 0.5 are exact in
 * binary, so their sums land exactly on a tween's end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/TweenManager.h"

namespace tweentest {
namespace {

using engine::Vector2;
using engine::tween::SequenceHandle;
using engine::tween::TweenHandle;

// What a tween did, and whether it went on doing it after it should have stopped.
struct Probe {
    TweenHandle handle;
    int updates = 0, completes = 0, kills = 0;
    // One entry per OnFinished call: the size shows a repeated or missing report, and the value
    // tells completed from killed.
    std::vector<bool> finished;

    // Stores the tween first, so callbacks can reach it through probe.handle, and returns that
    // stored handle for further chaining. The hook captures this, so a Probe must not move or die
    // while its tween can still finish. The three counters are not hooked here; each test wires up
    // the ones it checks.
    TweenHandle& Watch(TweenHandle tween) {
        handle = tween;
        handle.OnFinished([this](bool completed) { finished.push_back(completed); });
        return handle;
    }
};

class TweenManagerTest : public TweenFixture {
protected:
    engine::tween::TweenManager& Manager() { return engine.GetSystem<engine::tween::TweenManager>(); }
};

// Carries no behaviour; it gives SetLink a component that can be destroyed while its GameObject
// lives on.
class Owner final : public engine::Component {};

TEST_F(TweenManagerTest, DestroyingTheTargetMidTweenKillsItWithoutCallbacks) {
    engine::RectTransform& rect = MakeRect("Box");
    Probe probe;
    probe.Watch(engine::tween::AnchoredMove(rect, {100, 0}, 1))
        .OnUpdate([&] { ++probe.updates; })
        .OnComplete([&] { ++probe.completes; })
        .OnKill([&] { ++probe.kills; });
    engine.Step(0.25);
    engine::Destroy(&rect.GetGameObject());
    engine.Step(0.25);  // the object lives to the end of this frame, then takes its tween with it
    EXPECT_FALSE(probe.handle.IsActive());
    // False means the tween ended without completing. This hook is the one report a dead target
    // gives, since OnComplete and OnKill both stay silent.
    EXPECT_EQ(probe.finished, std::vector<bool>{false});
    EXPECT_EQ(Manager().ActiveCount(), 0u);
    // Read after the frame that removed the object, because the tween may still advance during
    // that frame.
    const int updatesAtDeath = probe.updates;
    engine.StepFrames(120);
    EXPECT_EQ(probe.updates, updatesAtDeath);
    EXPECT_EQ(probe.completes, 0);
    EXPECT_EQ(probe.kills, 0);
    EXPECT_EQ(probe.finished.size(), 1u);
}

// The first child's target dies halfway through its move. The sequence must end as a whole instead
// of skipping to the callback and the second move.
TEST_F(TweenManagerTest, ADeadTargetInsideASequenceEndsTheWholeSequence) {
    engine::RectTransform& first = MakeRect("First");
    engine::RectTransform& second = MakeRect("Second");
    int sequenceCallbacks = 0;
    Probe probe;
    SequenceHandle sequence = engine::tween::NewSequence();
    sequence.Append(engine::tween::AnchoredMove(first, {10, 0}, 1).OnUpdate([&] {
        // Runs inside the child's own update, while the sequence is still advancing. The reference
        // to first dangles from here on, so a further update of this child would read a destroyed
        // object.
        if (first.AnchoredPosition().x > 4) engine::DestroyImmediate(&first.GetGameObject());
    }));
    sequence.AppendCallback([&] { ++sequenceCallbacks; })
        .Append(engine::tween::AnchoredMove(second, {10, 0}, 1))
        .OnKill([&] { ++probe.kills; })
        .OnComplete([&] { ++probe.completes; });
    // Hooked on the sequence and not on a child, so the single false below is the report for the
    // whole tree.
    probe.Watch(sequence);
    engine.StepFrames(180);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(second.AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(sequenceCallbacks, 0);
    EXPECT_EQ(probe.kills + probe.completes, 0);
    EXPECT_EQ(probe.finished, std::vector<bool>{false});
}

// An engine object that is neither a component nor a game object, so no scene destroys it and the
// link has to notice a plain delete.
struct Plain final : engine::Object {};

// The tween here drives a local float and has no target of its own, so the link is the only thing
// that can end it early. Each row links a different kind of owner and hands back a function that
// kills it.
TEST_F(TweenManagerTest, ALinkOwnerTakesItsTweensWithIt) {
    struct Row {
        const char* name;
        std::function<void(TweenHandle&, std::function<void()>&)>
            link;  // links, and says how to kill the owner
    };
    auto* plainOwner = new Plain();  // owned by the row that deletes it
    const Row rows[] = {
        {"component",
         [&](TweenHandle& t, std::function<void()>& kill) {
             auto* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
             t.SetLink(*owner);
             // Copies the pointer, because the local owner is gone by the time the test calls this
             // function.
             kill = [owner] { engine::Destroy(owner); };
         }},
        {"game object",
         [&](TweenHandle& t, std::function<void()>& kill) {
             engine::GameObject* owner = engine::GameObject::Create("Owner");
             t.SetLink(*owner);
             kill = [owner] { engine::Destroy(owner); };
         }},
        {"object outside any scene",
         [&](TweenHandle& t, std::function<void()>& kill) {
             t.SetLink(*plainOwner);
             // Capturing by reference works here because plainOwner belongs to the test body and
             // outlives the call.
             kill = [&] { delete plainOwner; };
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float value = 0;
        Probe probe;
        probe.Watch(TweenValue(value, 10, 1)).OnUpdate([&] { ++probe.updates; }).OnKill([&] {
            ++probe.kills;
        });
        std::function<void()> killOwner;
        row.link(probe.handle, killOwner);
        engine.Step(0.25);
        killOwner();
        // Destroy takes effect at the end of a frame while delete acts at once. This step lets
        // both settle before the updates are counted.
        engine.Step(0.25);
        const int updates = probe.updates;
        engine.Step(0.25);
        EXPECT_EQ(probe.updates, updates);
        EXPECT_FALSE(probe.handle.IsActive());
        EXPECT_EQ(probe.kills, 0);
        EXPECT_EQ(probe.finished, std::vector<bool>{false});
        // The three steps add up to 0.75 of a 1 s tween, and the link cut it off before that, so
        // the end value was never written.
        EXPECT_LT(value, 10);
    }
}

TEST_F(TweenManagerTest, AnInactiveTargetKeepsItsTweens) {
    engine::RectTransform& rect = MakeRect("Box");
    TweenHandle handle = engine::tween::SizeDelta(rect, {50, 50}, 1);
    engine.Step(0.25);
    // Deactivating is not destroying: the tween keeps writing to the inactive object, and 0.25 +
    // 0.75 brings it to its full size.
    rect.GetGameObject().SetActive(false);
    engine.Step(0.75);
    EXPECT_EQ(rect.SizeDelta(), Vector2(50, 50));
    EXPECT_FALSE(handle.IsActive());  // finished and auto-killed, not dropped
}

// Each row kills (or destroys) from inside one kind of callback; the tree must stop at once,
// tell its waiters exactly once, and never run again.
TEST_F(TweenManagerTest, KillFromInsideAnyCallbackIsSafe) {
    struct Row {
        const char* name;
        // Builds the tween and wires the callback that ends it. The lambdas keep references to the
        // Probe and the float, which the loop below holds until its last step.
        std::function<void(TweenManagerTest&, Probe&, float&)> build;
        int kills;  // OnKill runs for a kill, never for a dead target
        // What OnFinished must report. It is true only where the kill comes from OnComplete, when
        // the tween has already reached its end.
        bool completed = false;
    };
    const Row rows[] = {
        {"OnUpdate kills its tween",
         [](TweenManagerTest& t, Probe& p, float& v) {
             p.Watch(t.TweenValue(v, 10, 1)).OnUpdate([&p] { p.handle.Kill(); }).OnKill([&p] { ++p.kills; });
         },
         1},
        {"OnComplete kills its tween",
         [](TweenManagerTest& t, Probe& p, float& v) {
             // Lasts 0.5 so that the loop's single step finishes it. The kill from OnComplete
             // meets the auto-kill of a finished tween, and OnKill must still run once.
             p.Watch(t.TweenValue(v, 10, 0.5)).OnComplete([&p] { p.handle.Kill(); }).OnKill([&p] {
                 ++p.kills;
             });
         },
         1, true},
        {"OnKill kills again",
         [](TweenManagerTest& t, Probe& p, float& v) {
             p.Watch(t.TweenValue(v, 10, 1)).OnKill([&p] {
                 ++p.kills;
                 // Asks for completion during a kill that is already under way. It must neither
                 // run OnKill a second time nor turn the reported false into true.
                 p.handle.Kill(true);
             });
             // Killed before the first step, so this row also covers a tween that never advanced.
             p.handle.Kill();
         },
         1},
        {"a sequence callback kills its sequence",
         [](TweenManagerTest& t, Probe& p, float& v) {
             SequenceHandle s = engine::tween::NewSequence();
             // The first child ends exactly at 0.5, so the callback fires within the loop's step.
             // The next child, which would carry the value on to 20, must not run.
             s.Append(t.TweenValue(v, 10, 0.5)).AppendCallback([&p] { p.handle.Kill(); });
             s.Append(t.TweenValue(v, 20, 0.5)).OnKill([&p] { ++p.kills; });
             p.Watch(s);
         },
         1},
        {"a child's OnUpdate kills its sequence",
         [](TweenManagerTest& t, Probe& p, float& v) {
             SequenceHandle s = engine::tween::NewSequence();
             // The kill comes from below: the child is in its own update when the parent that is
             // advancing it gets killed.
             s.Append(t.TweenValue(v, 10, 1).OnUpdate([&p] { p.handle.Kill(); })).OnKill([&p] { ++p.kills; });
             p.Watch(s);
         },
         1},
        {"OnUpdate kills every tween",
         [](TweenManagerTest& t, Probe& p, float& v) {
             // KillAll reaches the very tween whose update is calling it, while the manager is
             // stepping its tweens.
             p.Watch(t.TweenValue(v, 10, 1)).OnUpdate([] { engine::tween::KillAll(); }).OnKill([&p] {
                 ++p.kills;
             });
         },
         1},
        {"OnUpdate destroys the target at once",
         [](TweenManagerTest& t, Probe& p, float&) {
             engine::RectTransform& rect = t.MakeRect("Doomed");
             p.Watch(engine::tween::AnchoredMove(rect, {10, 10}, 1))
                 .OnUpdate([&rect] { engine::DestroyImmediate(&rect.GetGameObject()); })
                 .OnKill([&p] { ++p.kills; });
         },
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Probe probe;
        float value = 0;
        row.build(*this, probe, value);
        engine.Step(0.5);
        EXPECT_FALSE(probe.handle.IsActive());
        // Each row dies at a different value, so the test compares against what was left behind
        // and not against a fixed number.
        const float valueAtDeath = value;
        engine.StepFrames(90);
        EXPECT_EQ(value, valueAtDeath);
        EXPECT_EQ(probe.kills, row.kills);
        EXPECT_EQ(probe.finished, std::vector<bool>{row.completed});
        EXPECT_EQ(Manager().ActiveCount(), 0u);
    }
}

// Complete() and Kill(true) both write the end value and then report complete, finished, kill. A
// plain Kill() leaves the value where it stands, 0.25 of the way to 10 being 2.5, and there OnKill
// runs before the finished hook.
TEST_F(TweenManagerTest, CompleteAndKillRunTheirCallbacksInOrder) {
    struct Row {
        const char* name;
        std::function<void(TweenHandle&)> act;
        float value;
        std::vector<std::string> log;
    };
    const Row rows[] = {
        {"Complete", [](TweenHandle& h) { h.Complete(); }, 10, {"complete", "finished 1", "kill"}},
        {"Kill(complete = true)",
         [](TweenHandle& h) { h.Kill(true); },
         10,
         {"complete", "finished 1", "kill"}},
        {"Kill()", [](TweenHandle& h) { h.Kill(); }, 2.5f, {"kill", "finished 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float value = 0;
        std::vector<std::string> log;
        TweenHandle handle =
            TweenValue(value, 10, 1).OnComplete([&] { log.push_back("complete"); }).OnKill([&] {
                log.push_back("kill");
            });
        // std::to_string turns the bool into 1 or 0, which gives the "finished 1" and "finished 0"
        // entries in the rows.
        handle.OnFinished([&](bool completed) { log.push_back("finished " + std::to_string(completed)); });
        engine.Step(0.25);
        row.act(handle);
        EXPECT_FLOAT_EQ(value, row.value);
        EXPECT_EQ(log, row.log);
        EXPECT_FALSE(handle.IsActive());
        // Another frame must add nothing to the log, since the tween is gone.
        engine.Step(0.25);
        EXPECT_EQ(log, row.log);
    }
}

TEST_F(TweenManagerTest, PausePlayAndRestartDriveThePlayhead) {
    float value = 0;
    TweenHandle handle = TweenValue(value, 10, 1);
    engine.Step(0.25);
    handle.Pause();
    EXPECT_FALSE(handle.IsPlaying());
    EXPECT_TRUE(handle.IsActive());
    // Time spent paused is not made up later: the value holds at 2.5, and 0.25 more after Play
    // brings it to 5.
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(value, 2.5f);
    handle.Play();
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(value, 5);
    // Takes effect at once. The start value is written back and Elapsed is 0 before any further
    // step.
    handle.Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(handle.Elapsed(), 0.0);
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenManagerTest, AutoPlayOffWaitsForPlay) {
    float value = 0;
    TweenHandle handle = TweenValue(value, 10, 1).SetAutoPlay(false);
    // This half second does not count, so after Play the next 0.5 reaches the middle, 5, and not
    // the end.
    engine.Step(0.5);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(handle.IsPlaying());
    handle.Play();
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenManagerTest, AutoKillOffKeepsAFinishedTweenToPlayAgain) {
    float value = 0;
    int completes = 0;
    TweenHandle handle = TweenValue(value, 10, 1).SetAutoKill(false).OnComplete([&] { ++completes; });
    engine.Step(1.0);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_TRUE(handle.IsComplete());
    // A finished tween that is kept is active and complete but no longer playing; Restart is what
    // sets it going again.
    EXPECT_FALSE(handle.IsPlaying());
    bool finishedAlready = false;
    // A hook added after the end is called right away, inside OnFinished, with the result already
    // known.
    handle.OnFinished([&](bool completed) { finishedAlready = completed; });
    EXPECT_TRUE(finishedAlready);
    handle.Complete();  // already there: nothing more
    EXPECT_EQ(completes, 1);
    handle.Restart();
    EXPECT_TRUE(handle.IsPlaying());
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(value, 5);
    engine.Step(0.5);
    // Each full run reports completion again, so the restart brings the count from 1 to 2.
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(TweenManagerTest, KillAndCompleteReachEveryTweenOfATarget) {
    engine::RectTransform& a = MakeRect("A");
    engine::RectTransform& b = MakeRect("B");
    engine::tween::AnchoredMove(a, {10, 0}, 1);
    engine::tween::Rotate(a, 90, 1);
    float value = 0;
    // Writes to a float and not to the transform; SetTarget is what makes Kill(a) find it as the
    // third tween.
    TweenValue(value, 10, 1).SetTarget(a);
    engine::tween::SizeDelta(b, {10, 10}, 1);
    engine::tween::LocalMove(b, {5, 5, 0}, 1);
    engine.Step(0.25);

    // Returns how many tweens it killed, so repeating it at once gives 0. The tweens of b are left
    // running.
    EXPECT_EQ(engine::tween::Kill(a), 3);
    EXPECT_EQ(engine::tween::Kill(a), 0);
    engine.Step(0.25);
    EXPECT_LT(a.LocalRotation(), 90);
    EXPECT_LT(value, 10);

    // Writes the end values without a step. Auto-kill then removes both tweens, which empties the
    // manager.
    EXPECT_EQ(engine::tween::Complete(b), 2);
    EXPECT_EQ(b.SizeDelta(), Vector2(10, 10));
    EXPECT_EQ(Manager().ActiveCount(), 0u);

    engine::tween::Scale(a, 2, 1);
    engine::tween::Scale(b, 3, 1);
    // No step has run since these two were made, so completing must also work on tweens that have
    // not begun.
    EXPECT_EQ(engine::tween::KillAll(true), 2);
    EXPECT_EQ(a.LocalScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(b.LocalScale(), engine::Vector3(3, 3, 3));
}

// A handle does not keep its tween alive. On an empty or expired one, controls and setters do
// nothing, chaining still works, and Elapsed reads 0.
TEST_F(TweenManagerTest, HandlesAreWeak) {
    TweenHandle empty;
    empty.Kill();
    empty.Play();
    empty.SetEase(engine::tween::Ease::InBack).SetLoops(2);
    EXPECT_FALSE(empty.IsActive());
    // Starts as true so that the immediate false from an empty handle is visible.
    bool completed = true;
    empty.OnFinished([&](bool c) { completed = c; });
    EXPECT_FALSE(completed);

    float value = 0;
    TweenHandle handle = TweenValue(value, 10, 0.5);
    TweenHandle copy = handle;
    engine.Step(0.5);
    EXPECT_EQ(copy.Lock(), nullptr);  // finished, killed and dropped
    // The tween is gone, so nothing restarts and the value stays at its end, 10.
    copy.Restart();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(copy.Elapsed(), 0.0);
}

TEST_F(TweenManagerTest, OnFinishedFiresExactlyOncePerHook) {
    float value = 0;
    TweenHandle handle = TweenValue(value, 10, 1);
    std::vector<bool> first, second;
    handle.OnFinished([&](bool c) { first.push_back(c); });
    // Hooks add up instead of replacing one another, so both lists get their single entry.
    handle.OnFinished([&](bool c) { second.push_back(c); });
    engine.Step(1.0);
    engine.Step(1.0);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{true});

    TweenHandle killed = TweenValue(value, 0, 1);
    std::vector<bool> late;
    killed.Kill();
    // Hooked after the kill, so the answer comes immediately and is false.
    killed.OnFinished([&](bool c) { late.push_back(c); });
    EXPECT_EQ(late, std::vector<bool>{false});
}

// The engine's end is not a kill: nothing of the tweens' own runs while it tears down.
TEST(TweenManagerTeardown, EngineShutdownRunsNoTweenCallbacks) {
    // Both locals are declared outside the block so that they outlive the engine whose destructor
    // is being watched.
    int callbacks = 0;
    float value = 0;
    {
        engine::Engine engine;
        engine::RectTransform& rect = engine::GameObject::Create("Box")->Transform();
        engine::tween::AnchoredMove(rect, {10, 0}, 1).OnKill([&] { ++callbacks; }).OnComplete([&] {
            ++callbacks;
        });
        // A tween without any target, next to one that has a target which is torn down together
        // with the engine.
        engine::tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0)
            .OnKill([&] { ++callbacks; })
            .OnUpdate([&] { ++callbacks; });
        engine.Step(0.5);
        // OnUpdate has already counted during the step. Resetting here leaves only calls made by
        // the engine's destructor.
        callbacks = 0;
    }
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace tweentest

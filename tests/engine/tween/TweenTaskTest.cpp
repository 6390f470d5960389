/*
 * Checks what co_await on a tween gives: true when it completes, false when it is killed or its
 * target dies. Each row awaits a fresh tween, acts on it after a quarter of its run, then steps
 * until the coroutine stores its result.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TweenFixture.h"
#include "engine/tasks/Forget.h"
#include "engine/tween/TweenTask.h"

namespace tweentest {
namespace {

using TweenTaskTest = TweenFixture;

// Takes the handle by value so the coroutine has its own copy; outcome is a reference and must
// outlive the task.
engine::Task<> AwaitTween(engine::tween::TweenHandle handle, std::optional<bool>& outcome) {
    outcome = co_await handle;
}

TEST_F(TweenTaskTest, AwaitingATweenGivesCompletedOrKilled) {
    struct Row {
        const char* name;
        std::function<void(engine::tween::TweenHandle&, engine::GameObject&)> act;
        bool completed;
    };
    const std::vector<Row> rows = {
        {"runs to its end", [](engine::tween::TweenHandle&, engine::GameObject&) {}, true},
        {"killed", [](engine::tween::TweenHandle& h, engine::GameObject&) { h.Kill(); }, false},
        {"completed early", [](engine::tween::TweenHandle& h, engine::GameObject&) { h.Complete(); }, true},
        {"target destroyed", [](engine::tween::TweenHandle&, engine::GameObject& o) { engine::Destroy(&o); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& rect = MakeRect("target");
        auto handle = engine::tween::AnchoredMove(rect, {100, 0}, 1.0);
        std::optional<bool> outcome;
        auto task = AwaitTween(handle, outcome);
        engine.Step(0.25);
        EXPECT_FALSE(outcome.has_value());
        row.act(handle, rect.GetGameObject());
        // Allows up to 2 s, more than the 0.75 s left, so a waiter that never resumes fails the
        // assertion instead of hanging.
        for (int i = 0; i < 8 && !outcome; ++i) engine.Step(0.25);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, row.completed);
    }
}

}  // namespace
}  // namespace tweentest

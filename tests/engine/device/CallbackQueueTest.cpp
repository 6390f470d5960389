/*
 * Checks CallbackQueue, where each callback carries the number of the frame that queued it and
 * runs only in a later one. The frame numbers are passed by hand, so an Engine is needed only
 * where an owner has to die.
 */
#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "engine/device/CallbackQueue.h"
#include "engine/loop/Engine.h"

namespace engine::device {
namespace {

TEST(CallbackQueueTest, RunsOnlyCallbacksQueuedBeforeTheFrameInOrder) {
    CallbackQueue queue;
    std::vector<std::string> ran;
    queue.Push(5, [&] { ran.push_back("a"); });
    // Sits between two callbacks of frame 5, so RunDue(6) has to pass over it and still run "b"
    // behind it.
    queue.Push(6, [&] { ran.push_back("later"); });
    queue.Push(5, [&] { ran.push_back("b"); });
    queue.RunDue(5);
    EXPECT_TRUE(ran.empty()) << "never in the frame that queued it";
    queue.RunDue(6);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    queue.RunDue(7);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "later"}));
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(CallbackQueueTest, QueuedFromACallbackWaitsForTheNextRun) {
    CallbackQueue queue;
    int inner = 0;
    // The inner callback is tagged with the frame now being run, so it is not due until RunDue(3).
    queue.Push(1, [&] { queue.Push(2, [&] { ++inner; }); });
    queue.RunDue(2);
    EXPECT_EQ(inner, 0);
    queue.RunDue(3);
    EXPECT_EQ(inner, 1);
}

TEST(CallbackQueueTest, DropsCallbacksOfDeadOwnersAndSurvivesOneThatThrows) {
    Engine engine;
    engine::testing::LogCapture log;
    auto* alive = GameObject::Create("Alive");
    auto* dead = GameObject::Create("Dead");
    CallbackQueue queue;
    std::vector<std::string> ran;
    queue.Push(
        0, [&] { ran.push_back("dead"); }, *dead);
    queue.Push(0, [] { throw std::runtime_error("boom"); });
    queue.Push(
        0, [&] { ran.push_back("alive"); }, *alive);
    Destroy(dead);
    // Destroy is deferred, so a frame has to pass before the owner is really gone.
    engine.StepFrames(1);
    queue.RunDue(1);
    EXPECT_EQ(ran, std::vector<std::string>{"alive"});
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

}  // namespace
}  // namespace engine::device

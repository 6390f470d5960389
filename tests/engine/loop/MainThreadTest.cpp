/*
 * Posts callables to the main thread queue, steps the engine one frame at a time and checks which
 * of them have run. Posting only queues; the step does the running. The recording lambdas write to
 * locals by reference, so the steps must happen before the test body returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/MainThread.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using MainThreadTest = testing_support::EngineFixture;

TEST_F(MainThreadTest, RunsOncePerFrameInPostingOrderAndLaterPostsWait) {
    std::vector<std::string> ran;
    // The inner post lands while the queue is being run, so it waits for the second step. The
    // third step shows that items are not run twice: the count stays 3.
    MainThread::Post([&] {
        ran.push_back("first");
        MainThread::Post([&] { ran.push_back("posted while running"); });
    });
    MainThread::Post([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside Post";
    engine->Step(Engine::FrameInterval);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    engine->Step(Engine::FrameInterval);
    EXPECT_EQ(ran.back(), "posted while running");
    engine->Step(Engine::FrameInterval);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(MainThreadTest, ThrowingItemIsLoggedAndTheRestStillRun) {
    bool after = false;
    MainThread::Post([] { throw std::runtime_error("bad item"); });
    MainThread::Post([&] { after = true; });
    engine->Step(Engine::FrameInterval);
    EXPECT_TRUE(after);
    EXPECT_TRUE(Logged(LogType::Exception, "bad item"));
}

TEST_F(MainThreadTest, ItemsOfADeadOwnerAreSkipped) {
    auto* owner = GameObject::Create("Owner");
    int ran = 0;
    MainThread::Post([&] { ++ran; }, *owner);
    MainThread::Post([&] { ++ran; });
    // The owner dies before the step, so of the two posts just the ownerless one runs and the
    // count is 1.
    DestroyImmediate(owner);
    engine->Step(Engine::FrameInterval);
    EXPECT_EQ(ran, 1);
}

TEST_F(MainThreadTest, SurvivesASceneLoad) {
    engine->Scenes().Register("Next", [](Scene&) {});
    int ran = 0;
    engine->Scenes().LoadScene("Next");
    // Posted between two load calls and tied to no owner, so neither load may drop it or run it
    // twice.
    MainThread::Post([&] { ++ran; });
    engine->Scenes().LoadScene("Next");
    engine->Step(Engine::FrameInterval);
    EXPECT_EQ(ran, 1);
}

}  // namespace

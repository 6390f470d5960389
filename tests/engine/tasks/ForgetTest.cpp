/*
 * Tests Forget, which hands a task to the TaskScheduler so that it runs on with nobody holding it.
 * A failure goes to the log under the name given to Forget, a cancel leaves no line, and KeptCount
 * shows that ended tasks are let go.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/tasks/AsyncTestSupport.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Wait.h"

namespace engine {
namespace {

using testing::AsyncTest;

class ForgetTest : public AsyncTest {};

Task<int> Count(int& ticks, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        ++ticks;
    }
    co_return ticks;
}

Task<void> FailOnFrame(int frame) {
    co_await DelayFrames(frame);
    throw std::runtime_error("reward table missing");
}

TEST_F(ForgetTest, AForgottenFailureIsLoggedWithItsNameAndTheOthersRunOn) {
    int before = 0;
    int after = 0;
    // One counter starts before the failing task and one after it, so both reaching 5 shows that
    // the failure on frame 2 stopped neither neighbour.
    Forget(Count(before, 5), "counter before");
    Forget(FailOnFrame(2), "claim reward");
    Forget(Count(after, 5), "counter after");
    engine->StepFrames(5);
    EXPECT_EQ(before, 5);
    EXPECT_EQ(after, 5);
    ASSERT_EQ(log->Count(LogType::Exception), 1);
    EXPECT_TRUE(log->Contains("claim reward"));
    EXPECT_TRUE(log->Contains("reward table missing"));
    EXPECT_EQ(engine->GetSystem<TaskScheduler>().KeptCount(), 0u) << "ended tasks are released";
}

TEST_F(ForgetTest, ACancelledForgottenTaskIsSilent) {
    CancellationTokenSource source;
    Forget([](CancellationToken token) -> Task<void> { co_await Delay(5.0, token); }(source.Token()),
           "waiting");
    EXPECT_EQ(engine->GetSystem<TaskScheduler>().KeptCount(), 1u);
    source.Cancel();
    engine->StepFrames(1);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(engine->GetSystem<TaskScheduler>().KeptCount(), 0u);
}

TEST_F(ForgetTest, ATaskThatAlreadyFailedIsLoggedAtOnce) {
    // The task has already ended and no frame is stepped, so the line must be written inside
    // Forget itself.
    Forget(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("bad config"))),
           "load config");
    EXPECT_TRUE(log->Contains("load config: bad config"));
}

}  // namespace
}  // namespace engine

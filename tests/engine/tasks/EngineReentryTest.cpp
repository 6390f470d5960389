#include <gtest/gtest.h>

#include "engine/routines/Routine.h"
#include "engine/routines/TimedCalls.h"
#include "engine/tasks/AsyncTestSupport.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/DestroyToken.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Wait.h"

namespace engine {
namespace {

using testing::AsyncTest;

class EngineReentryTest : public AsyncTest {};

class Manager : public Component {};

// Cancellation callbacks and the destructors of stopped frames are game code, run while the engine
// tells its systems about a destruction or tears them down; they may bring up a system of their own.
TEST_F(EngineReentryTest, GameCodeRunByADestroyNoticeMayStartASystem) {
    auto* manager = GameObject::Create("Manager")->AddComponent<Manager>();
    auto* popup = GameObject::Create("Popup")->AddComponent<Manager>();
    int calls = 0;
    auto registration =
        DestroyToken(*popup).Register([&] { manager->Invoke("after popup", 0.0, [&] { ++calls; }); });
    popup->StartRoutine([]() -> Routine { co_yield nullptr; }());  // a second system to notify after it
    ASSERT_EQ(engine->FindSystem<TimedCalls>(), nullptr);
    Destroy(popup);
    engine->StepFrames(2);
    EXPECT_EQ(calls, 1);
}

// Saves in the background when it goes, as a session guard might.
struct SavesOnExit {
    int& saves;
    ~SavesOnExit() {
        Forget([](int& saves) -> Task<void> {
            co_await NextFrame();
            ++saves;
        }(saves), "save on exit");
    }
};

TEST_F(EngineReentryTest, GameCodeRunWhileTheEngineTearsDownMayStartASystem) {
    int saves = 0;
    Forget([](int& saves) -> Task<void> {
        SavesOnExit guard{saves};
        co_await WaitUntil([] { return false; });
    }(saves), "session");
    engine.reset();
    EXPECT_EQ(saves, 0) << "work started during teardown is dropped, never run";
}

}  // namespace
}  // namespace engine

/*
 * Checks how tasks and scene loads work together, using a "Menu" scene that the fixture's
 * constructor registers. One test awaits a load and records the progress values and the scene that
 * is active afterwards. The other shows that a load cancels a task bound to an object of the old
 * scene, while the unbound task that awaits the load runs to its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tasks/AsyncTestSupport.h"
#include "engine/tasks/SceneLoadTask.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"

namespace engine {
namespace {

using testing::AsyncTest;

class SceneLoadTaskTest : public AsyncTest {
protected:
    SceneLoadTaskTest() {
        engine->Scenes().Register("Menu", [](Scene&) { GameObject::Create("MenuRoot"); });
    }
};

TEST_F(SceneLoadTaskTest, AwaitingALoadReportsProgressAndResumesInTheNewScene) {
    std::vector<float> reported;
    std::string activeAfter;
    // The locals come in as reference parameters, not captures: the closure is a temporary that
    // dies with this statement, while parameters live on in the coroutine frame.
    Task<void> task = [](std::vector<float>& reported, std::string& activeAfter) -> Task<void> {
        auto load = Engine::Current().Scenes().LoadSceneAsync("Menu");
        co_await ToTask(load, Progress<float>([&](const float& p) { reported.push_back(p); }));
        activeAfter = Engine::Current().Scenes().ActiveSceneName();
    }(reported, activeAfter);
    EXPECT_GT(FramesUntil([&] { return task.IsDone(); }, 10), 0);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(reported, (std::vector<float>{0.0f, 0.9f, 1.0f}));
    EXPECT_EQ(activeAfter, "Menu");
    EXPECT_NE(engine->ActiveScene().FindRoot("MenuRoot"), nullptr);
}

TEST_F(SceneLoadTaskTest, ALoadStopsTasksBoundToTheSceneItReplaces) {
    GameObject* old = GameObject::Create("OldRoot");
    bool resumed = false;
    Task<void> bound = [](bool& resumed) -> Task<void> {
        // Five frames fall far short of ten seconds, so only cancellation can end this wait within
        // the test.
        co_await Delay(10.0);
        resumed = true;
    }(resumed).BindTo(*old);
    Task<void> loader = []() -> Task<void> { co_await Engine::Current().Scenes().LoadSceneAsync("Menu"); }();
    engine->StepFrames(5);
    EXPECT_TRUE(loader.IsCompletedSuccessfully());
    EXPECT_TRUE(bound.IsCanceled());
    EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace engine

/*
 * Checks that the static Application calls act on the living Engine: focus and pause changes reach
 * components, a quit waits for the frame, and settings can be read back. Each test makes its own
 * Engine before it touches Application or creates objects, and that engine's end is also the end
 * of the state set through it.
 */
#include <gtest/gtest.h>

#include "engine/device/Application.h"
#include "engine/device/DeviceInfo.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

// Writes down each lifecycle call as a word, in order of arrival. The list belongs to the
// component, so a test that needs it after the engine is gone must copy it out.
class Listener final : public Component {
public:
    std::vector<std::string> heard;

protected:
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
    void OnDestroy() override { heard.push_back("destroy"); }
};

TEST(ApplicationTest, FocusAndPauseChangesReachComponentsOnceEach) {
    Engine engine;
    auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    Application::SetFocus(false);
    // Repeating a state must notify nobody: the six calls here leave only four words.
    Application::SetFocus(false);
    Application::SetPause(true);
    Application::SetPause(true);
    Application::SetPause(false);
    Application::SetFocus(true);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(Application::IsFocused());
}

TEST(ApplicationTest, QuitTakesEffectAfterTheFrameWithQuitHooksBeforeDestroy) {
    // Declared outside the engine's scope, because the listener and its list do not outlive the
    // engine.
    std::vector<std::string> heard;
    {
        Engine engine;
        auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
        engine.StepFrames(1);
        Application::Quit();
        EXPECT_TRUE(Application::IsQuitting());
        EXPECT_TRUE(listener->heard.empty()) << "nothing happens inside the call";
        // The copy is taken at the moment Quitting is raised. It holds "quit" but no "destroy",
        // which fixes the order: quit hooks, then this event, then destruction.
        engine.Quitting.Subscribe([&] { heard = listener->heard; });
        engine.StepFrames(1);
        EXPECT_TRUE(engine.HasQuit());
    }
    EXPECT_EQ(heard, std::vector<std::string>{"quit"}) << "quit hooks run before any OnDestroy";
}

TEST(ApplicationTest, SettingsPassThroughToTheEngineAndDevice) {
    Engine engine;
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(engine.TargetFrameRate(), 30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Application::Version(), QUADRELLE_VERSION);

    engine.GetSystem<device::DeviceInfo>().SetPlatform(device::Platform::TvOS);
    EXPECT_EQ(Application::GetPlatform(), device::Platform::TvOS);
    EXPECT_EQ(engine.GetSystem<device::DeviceInfo>().PlatformName(), "tvOS");

    EXPECT_TRUE(Application::MultiTouchEnabled());
    Application::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Application::MultiTouchEnabled());
    Application::SetScreenSleep(ScreenSleep::NeverSleep);
    EXPECT_EQ(Application::GetScreenSleep(), ScreenSleep::NeverSleep);
}

TEST(ApplicationTest, StateBelongsToOneEngine) {
    {
        Engine engine;
        // Both values are moved away from their defaults, so reading true from the next engine
        // proves that nothing was carried over.
        Application::SetFocus(false);
        Application::SetMultiTouchEnabled(false);
    }
    Engine fresh;
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_TRUE(Application::MultiTouchEnabled());
}

}  // namespace
}  // namespace engine

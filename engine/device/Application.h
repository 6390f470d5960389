#pragma once

#include <string_view>

#include "engine/device/Platform.h"
#include "engine/loop/EngineSystem.h"

namespace engine {

// Whether the screen may dim while the game runs.
enum class ScreenSleep { SystemSetting, NeverSleep };

// The application as the game sees it: quit, focus and pause (from window events or tests),
// its version and platform, and the frame-rate, multi-touch and screen-sleep settings. A thin
// face over the current engine; its state lives and dies with that engine.
class Application final : public EngineSystem {
public:
    explicit Application(Engine& engine);

    // Quits after the current frame: the OnApplicationQuit hooks, Engine::Quitting, then OnDestroy.
    static void Quit();
    static bool IsQuitting();

    static bool IsFocused();
    static bool IsPaused();
    // Each change reaches every component's OnApplicationFocus / OnApplicationPause; a repeat
    // of the current state is ignored.
    static void SetFocus(bool focused);
    static void SetPause(bool paused);

    static std::string_view Version();
    static device::Platform GetPlatform();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Read by the input layer: with it off only the first touch counts.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Applied to the display while a window is up.
    static ScreenSleep GetScreenSleep();
    static void SetScreenSleep(ScreenSleep sleep);

private:
    static Application& Current();

    Engine& _engine;
    bool _focused = true;
    bool _paused = false;
    bool _multiTouch = true;
    ScreenSleep _screenSleep = ScreenSleep::SystemSetting;
};

}  // namespace engine

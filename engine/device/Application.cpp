/*
 * Gives static access to application-wide state through the Application system of the current
 * engine, which must therefore exist before a call. Quit and frame rate requests go straight to
 * the engine, while focus, pause, multi-touch and screen sleep are remembered in the instance.
 */
#include "engine/device/Application.h"

#include <SDL.h>

#include "engine/device/DeviceInfo.h"
#include "engine/loop/Engine.h"

namespace engine {

Application::Application(Engine& engine) : _engine(engine) {}

Application& Application::Current() {
    return Engine::Current().GetSystem<Application>();
}

void Application::Quit() {
    Engine::Current().RequestQuit();
}
bool Application::IsQuitting() {
    return Engine::Current().QuitRequested();
}

bool Application::IsFocused() {
    return Current()._focused;
}
bool Application::IsPaused() {
    return Current()._paused;
}

void Application::SetFocus(bool focused) {
    Application& app = Current();
    // Repeating the current value returns early, so the engine is told only of changes.
    if (app._focused == focused) return;
    app._focused = focused;
    app._engine.SetFocus(focused);
}

void Application::SetPause(bool paused) {
    Application& app = Current();
    if (app._paused == paused) return;
    // Stored before the engine is told, so IsPaused already gives the new value while the engine
    // reacts.
    app._paused = paused;
    app._engine.SetPause(paused);
}

std::string_view Application::Version() {
    return device::DeviceInfo::Version();
}

device::Platform Application::GetPlatform() {
    return Engine::Current().GetSystem<device::DeviceInfo>().GetPlatform();
}

int Application::TargetFrameRate() {
    return Engine::Current().TargetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Current().SetTargetFrameRate(fps);
}

bool Application::MultiTouchEnabled() {
    return Current()._multiTouch;
}
void Application::SetMultiTouchEnabled(bool enabled) {
    Current()._multiTouch = enabled;
}

ScreenSleep Application::GetScreenSleep() {
    return Current()._screenSleep;
}

void Application::SetScreenSleep(ScreenSleep sleep) {
    Current()._screenSleep = sleep;
    // The choice is already stored, so GetScreenSleep reports it even when SDL video is not
    // running.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (sleep == ScreenSleep::NeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        // SDL 2 keeps the screen saver off by default, so the other settings need this explicit
        // call.
        SDL_EnableScreenSaver();
    }
}

}  // namespace engine

/*
 * Runs the game from start-up to exit code, with a window or headless. Run settles the mode first,
 * then creates the engine, applies the screen options, loads the script, sets up the game and
 * opens the first scene. Before each windowed frame, Window turns SDL events into queued input and
 * engine state; headless frames advance by a fixed step without waiting. A quit, the frame limit,
 * the script, a closed window or a stop signal ends the loop, and engine.Quit then triggers the
 * exit files.
 */
#include "engine/automation/AppRunner.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/SdlKeys.h"
#include "engine/automation/UiDump.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

namespace engine::automation {
namespace {

// Set by SIGTERM or SIGINT during a headless run (a window gets them from SDL as its close event).
volatile std::sig_atomic_t s_stopSignal = 0;

// A signal handler may do very little, so it just sets a flag that the loop reads between frames.
void OnStopSignal(int) { s_stopSignal = 1; }

// Turns the stop signals into an ordinary end of a headless run while it lasts.
class StopSignals {
public:
    StopSignals() {
        // Cleared so that a signal from an earlier run does not end this one at once.
        s_stopSignal = 0;
        // The former handlers are kept and put back by the destructor.
        _term = std::signal(SIGTERM, OnStopSignal);
        _interrupt = std::signal(SIGINT, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGTERM, _term);
        std::signal(SIGINT, _interrupt);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    static bool Received() { return s_stopSignal != 0; }

private:
    void (*_term)(int) = SIG_DFL;
    void (*_interrupt)(int) = SIG_DFL;
};

// A portrait window that fits the display: 9:16, most of its height.
void DefaultWindowSize(int& width, int& height) {
    // These bounds stay in use when the query fails. A usable height of 800 gives a window 720
    // high and, at 9:16, 405 wide.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    height = std::max(320, static_cast<int>(usable.h * 0.9));
    // Multiplied before dividing, as the integer ratio alone would be 0.
    width = height * render::Screen::DefaultWidth / render::Screen::DefaultHeight;
}

// Translates SDL events for one windowed run. It keeps the finger numbers and the bar press
// between calls, and refers to an engine and a renderer that must outlive it.
class Window {
public:
    explicit Window(Engine& engine, render::SdlRenderer& renderer) : _engine(engine), _renderer(renderer) {}

    // Applies the window's events; false once it was asked to close.
    bool Pump() {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    // The loop goes on, so events queued behind the close are still applied.
                    open = false;
                    break;
                case SDL_WINDOWEVENT:
                    Window::OnWindowEvent(e.window);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const input::KeyCode key = KeyFromSdl(e.key.keysym.sym);
                    const std::uint8_t modifiers = ModifiersFromSdl(e.key.keysym.mod);
                    if (e.type == SDL_KEYDOWN) {
                        input::Input::QueueKeyDown(key, modifiers, e.key.repeat != 0);
                    } else {
                        input::Input::QueueKeyUp(key, modifiers);
                    }
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    // SDL also reports touches as mouse events. The finger cases handle them, and
                    // without this a tap would count twice.
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;
                    const Vector2 at = ToScreen(e.button.x, e.button.y);
                    if (e.type == SDL_MOUSEBUTTONDOWN) {
                        // A press on a bar goes nowhere, and neither does its release.
                        _pressOnBar = !OnGameArea(at);
                        if (!_pressOnBar)
                            input::Input::QueuePointerDown(input::Input::MousePointer, at, Button(e.button.button));
                    } else if (!std::exchange(_pressOnBar, false)) {
                        input::Input::QueuePointerUp(input::Input::MousePointer, at);
                    }
                    break;
                }
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) {
                        input::Input::QueuePointerMove(input::Input::MousePointer,
                                                       ToScreen(e.motion.x, e.motion.y));
                    }
                    break;
                case SDL_MOUSEWHEEL:
                    if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                        int x = 0, y = 0;
                        // The wheel event is placed at the mouse's current position, which is
                        // asked for separately.
                        SDL_GetMouseState(&x, &y);
                        input::Input::QueueScroll(ToScreen(x, y), {e.wheel.preciseX, e.wheel.preciseY});
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const int id = Finger(e.tfinger.fingerId);
                    const Rect area = render::Screen::GameArea();
                    // SDL gives touches as fractions of the window with y down. In a window 1000
                    // pixels high, y 0.25 becomes 750 before the game area's corner is taken off.
                    const Vector2 p{e.tfinger.x * _renderer.Width() - area.x,
                                    (1 - e.tfinger.y) * _renderer.Height() - area.y};
                    if (e.type == SDL_FINGERDOWN) input::Input::QueuePointerDown(id, p);
                    if (e.type == SDL_FINGERMOTION) input::Input::QueuePointerMove(id, p);
                    if (e.type == SDL_FINGERUP) {
                        input::Input::QueuePointerUp(id, p);
                        // The number becomes free only after the release was queued under it.
                        _fingers.erase(e.tfinger.fingerId);
                    }
                    break;
                }
                default:
                    break;
            }
        }
        return open;
    }

private:
    void OnWindowEvent(const SDL_WindowEvent& w) {
        render::RenderSystem& rendering = render::RenderSystem::Current();
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The size comes from the renderer in pixels, since the event's own numbers may be
                // in points.
                render::Screen::SetWindowSize(_renderer.Width(), _renderer.Height());
                rendering.RequestRedraw();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                rendering.RequestRedraw();
                break;
            case SDL_WINDOWEVENT_SHOWN:
                rendering.SetVisible(true);
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                rendering.SetVisible(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                _engine.SetFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                _engine.SetFocus(false);
                break;
            // Minimizing both hides and pauses, and restoring undoes both; losing the focus alone
            // does neither.
            case SDL_WINDOWEVENT_MINIMIZED:
                rendering.SetVisible(false);
                _engine.SetPause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                rendering.SetVisible(true);
                _engine.SetPause(false);
                break;
            default:
                break;
        }
    }

    // Window coordinates (y down, points) to screen pixels (y up, from the game area's corner).
    Vector2 ToScreen(int x, int y) const {
        int ww = 1, wh = 1;
        // Points and pixels differ on dense displays. With a window of 400 by 800 points drawn at
        // 800 by 1600 pixels, a click at (100, 200) becomes (200, 1200), less the game area's
        // corner. The max calls guard the divisions.
        SDL_GetWindowSize(_renderer.Window(), &ww, &wh);
        const float sx = static_cast<float>(_renderer.Width()) / std::max(1, ww);
        const float sy = static_cast<float>(_renderer.Height()) / std::max(1, wh);
        const Rect area = render::Screen::GameArea();
        return {x * sx - area.x, _renderer.Height() - y * sy - area.y};
    }

    static bool OnGameArea(Vector2 screen) {
        // The far edges are outside: x equal to the width already lies on a bar.
        return screen.x >= 0 && screen.y >= 0 && screen.x < render::Screen::Width() &&
               screen.y < render::Screen::Height();
    }

    static input::PointerButton Button(Uint8 button) {
        if (button == SDL_BUTTON_RIGHT) return input::PointerButton::Right;
        if (button == SDL_BUTTON_MIDDLE) return input::PointerButton::Middle;
        // Other buttons, side buttons included, count as left.
        return input::PointerButton::Left;
    }

    // Fingers get small pointer ids after the mouse's 0.
    int Finger(SDL_FingerID id) {
        auto found = _fingers.find(id);
        // A known finger keeps its number from press to release.
        if (found != _fingers.end()) return found->second;
        int next = 1;
        // Finds the smallest number not in use: with 1 and 3 held, a new finger gets 2.
        for (bool taken = true; taken; ++next) {
            taken = std::any_of(_fingers.begin(), _fingers.end(),
                                [&](const auto& f) { return f.second == next; });
            if (!taken) break;
        }
        _fingers[id] = next;
        return next;
    }

    Engine& _engine;
    render::SdlRenderer& _renderer;
    std::unordered_map<SDL_FingerID, int> _fingers;
    bool _pressOnBar = false;
};

}  // namespace

int AppRunner::Run(const RunOptions& options, const Setup& setup) {
    bool headless = options.headless;
    std::unique_ptr<render::SdlRenderer> window;
    if (!headless) {
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // The driver name may be null, which a string cannot be built from, so it is tested first.
        const std::string driver = started && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!started || driver == "offscreen" || driver == "dummy") {
            // SDL falls back to drivers that show nothing when there is no display.
            Log::Warning("no display found; running headless");
            if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
            headless = true;
        } else {
            int width = 0, height = 0;
            DefaultWindowSize(width, height);
            // Width and height fall back separately, so giving just one keeps the default for the
            // other.
            window = render::SdlRenderer::CreateWindow(options.title, options.width.value_or(width),
                                                       options.height.value_or(height));
            SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window holds its own reference
            if (!window) {
                Log::Warning("no window could be opened; running headless");
                headless = true;
            }
        }
    }

    // The clock is chosen at construction, so the fallbacks to headless have to be decided before
    // this.
    Engine engine(EngineOptions{.steppedClock = headless});
    render::Screen::SetWidestAspect(options.widestAspect);
    if (window) {
        render::Screen::SetWindowSize(window->Width(), window->Height());
        SDL_DisableScreenSaver();
    } else {
        render::Screen::SetWindowSize(options.width.value_or(render::Screen::DefaultWidth),
                                      options.height.value_or(render::Screen::DefaultHeight));
    }
    if (options.safeArea) render::Screen::SetSafeAreaInsets(*options.safeArea);
    if (options.dpi) render::Screen::SetDpi(*options.dpi);

    std::unique_ptr<ScriptRunner> script;
    if (!options.script.empty()) {
        script = std::make_unique<ScriptRunner>(engine);
        // Extensions go in before the file is loaded, so they are in place when it is read.
        if (options.extendScript) options.extendScript(*script);
        if (!script->LoadFile(options.script)) {
            std::fprintf(stderr, "%s\n", script->Failure().c_str());
            // A script that does not load ends the run before the game is set up, and no exit
            // files are written.
            return 1;
        }
    }

    // Every run ends through the engine's quit, so the game's quit hooks run once; the exit files
    // follow them while the scene still stands.
    engine.Quitting.Subscribe([&] {
        if (!options.screenshot.empty()) render::RenderSystem::Current().Screenshot(options.screenshot);
        if (!options.dumpUi.empty()) UiDump::Write(options.dumpUi);
    });

    // The game is set up before the first scene loads, so the scene finds it ready.
    setup(engine);
    engine.Scenes().LoadScene(options.firstScene);

    // A negative limit means none. When both are given, seconds win over frames.
    long frameLimit = -1;
    if (options.frames) frameLimit = *options.frames;
    if (options.seconds) frameLimit = std::lround(*options.seconds / Engine::FrameInterval);
    // Without this, a headless run with neither script nor limit would last until a quit or a
    // signal.
    if (headless && !script && frameLimit < 0) frameLimit = DefaultHeadlessFrames;

    long frames = 0;
    auto keepGoing = [&] {
        // Tested before each frame: a limit of 3 lets counts 0, 1 and 2 through. The script comes
        // last, so it is not updated once a quit or the limit has ended the run.
        if (engine.QuitRequested() || engine.HasQuit()) return false;
        if (frameLimit >= 0 && frames >= frameLimit) return false;
        if (script && script->Update() != ScriptRunner::Status::Running) return false;
        return true;
    };

    if (headless) {
        // Lives only in this block, so the former handlers are back before engine.Quit runs.
        StopSignals signals;
        while (keepGoing() && !StopSignals::Received()) {
            engine.Step(Engine::FrameInterval);
            ++frames;
        }
    } else {
        render::RenderSystem& rendering = render::RenderSystem::Current();
        // The render system takes over the window below, so a plain pointer is kept for the event
        // code.
        render::SdlRenderer* screen = window.get();
        rendering.SetRenderer(std::move(window));
        Window events(engine, *screen);
        while (keepGoing()) {
            const Uint64 start = SDL_GetPerformanceCounter();
            // Events come first, so input counts in the frame that follows. A close skips that
            // frame but still reaches the quit below.
            if (!events.Pump()) break;
            engine.RunFrame();
            ++frames;
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
            const double interval = 1.0 / std::max(1, engine.TargetFrameRate());
            // Sleeps for what is left of the frame: at 60 a second with 5 ms spent, 11.67 ms
            // remain and are cut to 11, so it asks for slightly too little and not too much. A
            // frame that overran does not wait.
            if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
        }
    }
    engine.Quit();

    int code = 0;
    // Only a failed script turns the code to 1; one still running when the frame limit hits leaves
    // it at 0.
    if (script && script->CurrentStatus() == ScriptRunner::Status::Failed) {
        std::fprintf(stderr, "%s\n", script->Failure().c_str());
        code = 1;
    }
    Log::Info("ran " + std::to_string(engine.GetFrameTime().frameCount) + " frames in scene " +
              engine.Scenes().ActiveSceneName());
    return code;
}

}  // namespace engine::automation

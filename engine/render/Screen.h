#pragma once

#include "engine/core/Math.h"
#include "engine/loop/EngineSystem.h"

namespace engine {
class Engine;
}

namespace engine::render {

enum class ScreenOrientation { Portrait, Landscape };

// Insets of the safe area from each screen edge, in pixels.
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The screen of one engine, in pixels with the origin at the bottom-left (y up, like the UI).
// Defaults to a 1080 x 1920 portrait phone at 440 dpi, all of it safe; flags and settings change it.
// The screen is the game's area of the window: a window wider than the widest aspect the app
// allows shows the game in a centred area of the window's full height, with bars beside it.
class Screen final : public EngineSystem {
public:
    explicit Screen(Engine&) {}

    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;
    static constexpr float DefaultDpi = 440;
    static constexpr int NeverSleep = -1;

    static int Width();
    static int Height();
    static float Dpi();
    static ScreenOrientation Orientation();
    // The part of the screen no notch or rounded corner covers.
    static Rect SafeArea();
    static SafeAreaInsets Insets();
    static bool IsEditor() { return false; }
    // Seconds before the device may dim, or NeverSleep.
    static int SleepTimeout();

    // Sizes below one pixel are raised to one. The insets are kept across size changes.
    // Sets the window to the same size: the game fills it.
    static void SetSize(int width, int height);
    // The window (or off-screen surface) size; the screen becomes the game's area of it.
    static void SetWindowSize(int width, int height);
    // Width over height; a wider window gets bars. 0 (the default) allows any shape.
    static void SetWidestAspect(float widthOverHeight);
    static float WidestAspect();
    static int WindowWidth();
    static int WindowHeight();
    // The screen within the window, in window pixels (origin bottom-left).
    static Rect GameArea();
    // Where the game area of a window of that size lies: centred at full height when the window
    // is wider than widestAspect (> 0), else the whole window.
    static Rect AreaOf(int windowWidth, int windowHeight, float widestAspect);
    static void SetDpi(float dpi);
    static void SetSafeAreaInsets(SafeAreaInsets insets);
    static void SetSafeArea(Rect area);
    static void SetSleepTimeout(int seconds);

private:
    static Screen& Current();

    int _width = DefaultWidth;
    int _height = DefaultHeight;
    int _windowWidth = DefaultWidth;
    int _windowHeight = DefaultHeight;
    int _areaX = 0;  // the game area's left edge in the window
    float _widestAspect = 0;
    float _dpi = DefaultDpi;
    SafeAreaInsets _insets;
    int _sleepTimeout = NeverSleep;
};

}  // namespace engine::render

/*
 * Keeps the sizes, density, insets and sleep setting of the current engine's screen, behind static
 * methods that look up the instance on each call. Sizes flow from the window inwards:
 * SetWindowSize has AreaOf work out the game's area, SetSize stores it as the screen, and GameArea
 * gives it back in window pixels. The stored sizes stay at one pixel or more, and the insets at
 * zero or more.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"

namespace engine::render {

Screen& Screen::Current() {
    return Engine::Current().GetSystem<Screen>();
}

int Screen::Width() {
    return Current()._width;
}
int Screen::Height() {
    return Current()._height;
}
float Screen::Dpi() {
    return Current()._dpi;
}
int Screen::SleepTimeout() {
    return Current()._sleepTimeout;
}
SafeAreaInsets Screen::Insets() {
    return Current()._insets;
}

ScreenOrientation Screen::Orientation() {
    const Screen& s = Current();
    // A square screen counts as portrait.
    return s._height >= s._width ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

Rect Screen::SafeArea() {
    const Screen& s = Current();
    const float width = std::max(0.0f, s._width - s._insets.left - s._insets.right);
    const float height = std::max(0.0f, s._height - s._insets.top - s._insets.bottom);
    return {s._insets.left, s._insets.bottom, width, height};
}

void Screen::SetSize(int width, int height) {
    Screen& s = Current();
    s._width = std::max(1, width);
    s._height = std::max(1, height);
    s._windowWidth = s._width;
    s._windowHeight = s._height;
    s._areaX = 0;
}

Rect Screen::AreaOf(int windowWidth, int windowHeight, float widestAspect) {
    const int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
    if (widestAspect <= 0 || w <= h * widestAspect) return {0, 0, static_cast<float>(w), static_cast<float>(h)};
    // A 2000 x 1000 window with a widest aspect of 1.5 gives a width of 1500 and a left edge of
    // (2000 - 1500) / 2 = 250.
    const int width = std::clamp(static_cast<int>(std::lround(h * widestAspect)), 1, w);
    return {static_cast<float>((w - width) / 2), 0, static_cast<float>(width), static_cast<float>(h)};
}

void Screen::SetWindowSize(int width, int height) {
    Screen& s = Current();
    const Rect area = AreaOf(width, height, s._widestAspect);
    // SetSize also overwrites the window size and area offset, so the real ones must be stored
    // after it.
    SetSize(static_cast<int>(area.width), static_cast<int>(area.height));
    s._windowWidth = std::max(1, width);
    s._windowHeight = std::max(1, height);
    s._areaX = static_cast<int>(area.x);
}

void Screen::SetWidestAspect(float widthOverHeight) {
    Screen& s = Current();
    s._widestAspect = std::max(0.0f, widthOverHeight);
    // Works the area out again from the window size, not the screen size, so bars can shrink or
    // vanish when the limit is raised.
    SetWindowSize(s._windowWidth, s._windowHeight);
}

float Screen::WidestAspect() {
    return Current()._widestAspect;
}
int Screen::WindowWidth() {
    return Current()._windowWidth;
}
int Screen::WindowHeight() {
    return Current()._windowHeight;
}

Rect Screen::GameArea() {
    const Screen& s = Current();
    return {static_cast<float>(s._areaX), 0, static_cast<float>(s._width), static_cast<float>(s._height)};
}

void Screen::SetDpi(float dpi) {
    Current()._dpi = dpi > 0 ? dpi : DefaultDpi;
}

void Screen::SetSafeAreaInsets(SafeAreaInsets insets) {
    insets.left = std::max(0.0f, insets.left);
    insets.top = std::max(0.0f, insets.top);
    insets.right = std::max(0.0f, insets.right);
    insets.bottom = std::max(0.0f, insets.bottom);
    Current()._insets = insets;
}

void Screen::SetSafeArea(Rect area) {
    const Screen& s = Current();
    // Turns the rectangle into edge distances using the present size: on a 1080 x 1920 screen, y
    // 100 and height 1700 give bottom 100 and top 120.
    SetSafeAreaInsets({area.x, s._height - (area.y + area.height), s._width - (area.x + area.width), area.y});
}

void Screen::SetSleepTimeout(int seconds) {
    Current()._sleepTimeout = seconds;
}

}  // namespace engine::render

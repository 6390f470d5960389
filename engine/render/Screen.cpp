#include "engine/render/Screen.h"

#include <algorithm>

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
    SetSafeAreaInsets({area.x, s._height - (area.y + area.height), s._width - (area.x + area.width), area.y});
}

void Screen::SetSleepTimeout(int seconds) {
    Current()._sleepTimeout = seconds;
}

}  // namespace engine::render

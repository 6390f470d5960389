/*
 * Turns a safe-area rectangle in pixels into panel anchors, which are fractions of the screen.
 * Refresh passes the rectangle on to ApplySafeArea only when it, the screen size or the
 * orientation differs from the last one seen.
 */
#include "framework/safearea/SafeAreaComponent.h"

#include "engine/ui/RectTransform.h"
#include "framework/safearea/SafeArea.h"

namespace framework {

using engine::render::Screen;

void SafeAreaComponent::Refresh() {
    const engine::Rect r = SafeArea::GetSafeArea(_useBanner, _top, _bottom);
    const engine::Vector2 size{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const auto orientation = Screen::Orientation();
    // _hasOrientation is false until the first pass, so that pass goes through even if the other
    // values equal their initial ones.
    if (r == _lastSafeArea && size == _lastScreenSize && _hasOrientation && orientation == _lastOrientation)
        return;
    _lastScreenSize = size;
    _lastOrientation = orientation;
    _hasOrientation = true;
    ApplySafeArea(r);
}

void SafeAreaComponent::ApplySafeArea(engine::Rect r) {
    _lastSafeArea = r;
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    if (width <= 0 || height <= 0) return;
    // On a 1000 x 2000 screen, r = {0, 100, 1000, 1800} gives min {0, 0.05} and max {1, 0.95}.
    const engine::Vector2 min{r.x / width, r.y / height};
    const engine::Vector2 max{(r.x + r.width) / width, (r.y + r.height) / height};
    // "Not below zero" also refuses NaN.
    const bool valid = min.x >= 0 && min.y >= 0 && max.x >= 0 && max.y >= 0;
    if (valid) Transform().SetAnchors(min, max);
}

}  // namespace framework

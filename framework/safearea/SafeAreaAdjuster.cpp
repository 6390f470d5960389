/*
 * Compares the screen's safe area on each Update and re-anchors the transform only when it differs
 * from the last one applied.
 */
#include "framework/safearea/SafeAreaAdjuster.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace framework::screen {

using engine::render::Screen;

void SafeAreaAdjuster::Update() {
    if (Screen::SafeArea() != _lastSafeArea) Apply();
}

void SafeAreaAdjuster::Apply() {
    const engine::Rect area = Screen::SafeArea();
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    // Anchors are fractions of the screen: at a width of 1000, x 50 and width 900 give 0.05 and
    // 0.95.
    Transform().SetAnchors({area.x / width, area.y / height},
                           {(area.x + area.width) / width, (area.y + area.height) / height});
    _lastSafeArea = area;
}

}  // namespace framework::screen

/*
 * Blends width and height ratios as logarithms, so doubling one and halving the other cancel at an
 * even match.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _constantScale;
    if (_reference.x <= 0 || _reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float logWidth = std::log2(screen.x / _reference.x);
    const float logHeight = std::log2(screen.y / _reference.y);
    // A 2160x1920 screen against 1080x1920 at match 0.5 gives 1.41, or 1 when keeping the height.
    const float factor = std::pow(2.0f, Lerp(logWidth, logHeight, _match));
    return _keepHeight ? std::min(factor, screen.y / _reference.y) : factor;
}

}  // namespace engine::ui

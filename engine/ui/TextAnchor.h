#pragma once

namespace engine::ui {

// Nine-way alignment, in reading order: upper row first.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor anchor) {
    return (static_cast<int>(anchor) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured downwards, as layout works from the top-left).
constexpr float VerticalFractionFromTop(TextAnchor anchor) {
    return (static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine::ui

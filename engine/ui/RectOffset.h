#pragma once

namespace engine::ui {

// Insets from the four edges of a rectangle, in canvas units (padding, margins).
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace engine::ui

#pragma once

#include "engine/core/Color.h"

namespace engine::ui {

// Colours at the four corners of every character of a text, multiplied with its colour.
struct VertexGradient {
    Color topLeft = Color::White(), topRight = Color::White();
    Color bottomLeft = Color::White(), bottomRight = Color::White();
    bool operator==(const VertexGradient&) const = default;
    // The same colour at the top corners, another at the bottom ones.
    static constexpr VertexGradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
};

// Which corners of a preset count: one colour (the top-left), left to right (the top pair),
// top to bottom (the left pair) or all four.
enum class ColorMode { Single, HorizontalGradient, VerticalGradient, FourCornersGradient };

// A gradient shared by many texts (hold it by shared_ptr): changing it, its mode included,
// changes every text that uses it from the next frame.
struct ColorGradientPreset {
    ColorMode colorMode = ColorMode::FourCornersGradient;
    VertexGradient colors;

    // The four corners as the mode spreads them.
    VertexGradient Resolved() const {
        const VertexGradient& c = colors;
        switch (colorMode) {
            case ColorMode::Single:
                return {c.topLeft, c.topLeft, c.topLeft, c.topLeft};
            case ColorMode::HorizontalGradient:
                return {c.topLeft, c.topRight, c.topLeft, c.topRight};
            case ColorMode::VerticalGradient:
                return {c.topLeft, c.topLeft, c.bottomLeft, c.bottomLeft};
            case ColorMode::FourCornersGradient:
                break;
        }
        return c;
    }
};

}  // namespace engine::ui

#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sets its canvas's scale factor from the screen size: constant, or matching a reference
// resolution by width, height or a log2 blend of both (0 = width, 1 = height).
class CanvasScaler final : public Component {
public:
    ScaleMode Mode() const { return _mode; }
    void SetMode(ScaleMode mode) { _mode = mode; }
    Vector2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 size) { _reference = size; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = Clamp01(match); }
    // The factor in constant pixel size mode.
    float ConstantScaleFactor() const { return _constantScale; }
    // Scaling with the screen, never so large that the reference height is cut off: a screen
    // wider than the reference shows all of a layout built for the reference's height.
    bool KeepsReferenceHeight() const { return _keepHeight; }
    void SetKeepsReferenceHeight(bool value) { _keepHeight = value; }
    void SetConstantScaleFactor(float factor) { _constantScale = factor > 0 ? factor : 1; }

    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
    Vector2 _reference{1080, 1920};
    float _match = 0.5f;
    float _constantScale = 1;
    bool _keepHeight = false;
};

}  // namespace engine::ui

#pragma once

#include "engine/core/Math.h"
#include "engine/render/Screen.h"
#include "framework/core/BaseComponent.h"

namespace framework {

// Fits its panel's anchors to the safe area once, when it is created (before ordinarily ordered
// components). Refresh applies again, only what changed.
class SafeAreaComponent : public BaseComponent {
public:
    int ExecutionOrder() const override { return -1000; }

    // Set by the scene before the component is created.
    void SetUseBanner(bool value) { _useBanner = value; }
    void SetTop(bool value) { _top = value; }
    void SetBottom(bool value) { _bottom = value; }

    engine::Rect LastSafeArea() const { return _lastSafeArea; }
    engine::Vector2 LastScreenSize() const { return _lastScreenSize; }

    void Refresh();
    // Anchors the panel to r (pixels). A screen without size, or anchors that would be negative or
    // not a number, leave the panel as it is; r is remembered either way.
    void ApplySafeArea(engine::Rect r);

protected:
    void Awake() override { Refresh(); }

private:
    engine::Rect _lastSafeArea{0, 0, 0, 0};
    engine::Vector2 _lastScreenSize{0, 0};
    bool _hasOrientation = false;
    engine::render::ScreenOrientation _lastOrientation = engine::render::ScreenOrientation::Portrait;
    bool _useBanner = false;
    bool _top = true;
    bool _bottom = true;
};

}  // namespace framework

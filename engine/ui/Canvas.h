#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root canvas in a screen-space mode covers the screen: its rectangle is
// the screen divided by the scale factor (one world unit is one pixel). A nested canvas with
// override sorting draws and hit-tests in its own sorting order; without it, in its parent's.
class Canvas final : public Component {
public:
    RenderMode Mode() const { return _mode; }
    void SetRenderMode(RenderMode mode);
    // Screen-space camera only; kept for the scene builders, an orthographic camera ignores it.
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }

    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value);
    // The order this canvas draws in: its own for a root or an override, else its parent's.
    int SortingOrder() const;
    int OwnSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    // Set by a CanvasScaler on the same object each layout pass, or by hand without one.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The nearest enabled canvas above this one, or null.
    Canvas* ParentCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    float _planeDistance = 100;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    float _scaleFactor = 1;
};

}  // namespace engine::ui

#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root overlay canvas covers the screen: its rectangle is the screen
// divided by the scale factor (one world unit is one pixel) and it draws over everything a
// camera shows. A root camera canvas covers its world camera's pixel rectangle instead, placed
// plane distance in front of the camera, and is drawn and hit through it (without a camera it
// acts as an overlay). A world canvas keeps its own placement and is seen through its world
// camera, else the main one. A nested canvas with override sorting draws and hit-tests in its
// own sorting order; without it, in its parent's.
class Canvas final : public Component {
public:
    RenderMode Mode() const { return _mode; }
    void SetRenderMode(RenderMode mode);
    render::Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(render::Camera* camera);
    // How far in front of its camera a camera canvas stands; it decides the order among what the
    // camera shows at the same sorting order (farther first).
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    // The camera this canvas (or the root canvas above it) is seen through, or null for an
    // overlay: what screen points convert with.
    render::Camera* EventCamera();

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
    Ref<render::Camera> _worldCamera;
    float _planeDistance = 100;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    float _scaleFactor = 1;
};

}  // namespace engine::ui

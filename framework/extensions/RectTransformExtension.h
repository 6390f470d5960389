#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace framework {

// Screen-space helpers for widgets. Screen points are pixels, origin bottom-left. Where a camera
// is optional, none means the camera the widget's canvas is seen through, so a widget of an
// overlay canvas (no camera) is measured in pixels.
class RectTransformExtension {
public:
    enum class RectSpot {
        BottomLeft = 0,
        BottomCenter = 1,
        BottomRight = 2,
        MiddleLeft = 3,
        Center = 4,
        MiddleRight = 5,
        TopLeft = 6,
        TopCenter = 7,
        TopRight = 8,
    };

    // The main camera, cached and looked up again once the cached one is gone.
    static engine::render::Camera* Camera();

    // The screen rectangle around the widget's four corners.
    static engine::Rect GetScreenRect(const engine::RectTransform& rt,
                                      const engine::render::Camera* camera = nullptr);
    // The view a widget must fit in: its canvas camera's pixel rectangle; for an overlay canvas (or
    // none) the device's safe area, or the whole screen.
    static engine::Rect GetViewport(const engine::RectTransform& rt, bool useSafeAreaOnOverlay = true);
    // Both corners of the screen rectangle inside the view: each coordinate at least the view's
    // start and below its end.
    static bool IsInsideViewport(const engine::RectTransform& rt, bool useSafeAreaOnOverlay = true);
    // A point of the screen rectangle; a spot outside the enumeration gives the centre.
    static engine::Vector2 ScreenPoint(const engine::RectTransform& rt, RectSpot spot,
                                       const engine::render::Camera* camera = nullptr);
    // The world point on the widget's plane under ScreenPoint.
    static engine::Vector3 WorldPoint(const engine::RectTransform& rt, RectSpot spot,
                                      const engine::render::Camera* camera = nullptr);
    // ScreenPoint in relativeTo's local space.
    static engine::Vector2 AnchoredPoint(const engine::RectTransform& rt, RectSpot spot,
                                         const engine::RectTransform& relativeTo,
                                         const engine::render::Camera* camera = nullptr);
    // Moves the widget by a distance in screen pixels, whatever its scale and camera.
    static void MoveByPixels(engine::RectTransform& rt, engine::Vector2 pixels,
                             const engine::render::Camera* camera = nullptr);
};

}  // namespace framework

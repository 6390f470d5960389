#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace framework {

// Screen-space helpers for widgets. Screen points are pixels, origin bottom-left.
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

    // The screen rectangle around the widget's four corners.
    static engine::Rect GetScreenRect(const engine::RectTransform& rt);
    // The view a widget must fit in: the device's safe area (or the whole screen) for widgets of an
    // overlay canvas or of none.
    static engine::Rect GetViewport(const engine::RectTransform& rt, bool useSafeAreaOnOverlay = true);
    // Both corners of the screen rectangle inside the view: each coordinate at least the view's
    // start and below its end.
    static bool IsInsideViewport(const engine::RectTransform& rt, bool useSafeAreaOnOverlay = true);
    // A point of the screen rectangle; a spot outside the enumeration gives the centre.
    static engine::Vector2 ScreenPoint(const engine::RectTransform& rt, RectSpot spot);
    // The world point on the widget's plane under ScreenPoint.
    static engine::Vector3 WorldPoint(const engine::RectTransform& rt, RectSpot spot);
    // ScreenPoint in relativeTo's local space.
    static engine::Vector2 AnchoredPoint(const engine::RectTransform& rt, RectSpot spot,
                                         const engine::RectTransform& relativeTo);
    // Moves the widget by a distance in screen pixels, whatever the scale of its parents.
    static void MoveByPixels(engine::RectTransform& rt, engine::Vector2 pixels);
};

}  // namespace framework

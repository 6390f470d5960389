#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace engine::render {
class Camera;
}

namespace engine::ui {

// Conversions between screen points (pixels, origin bottom-left) and rectangles. A null camera
// means an overlay canvas, whose world units are screen pixels; otherwise the camera maps them.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const render::Camera* camera, Vector3 world);
    // Where the screen point meets the rectangle's plane, in world space; false (out untouched)
    // when the camera or the rectangle is squashed flat.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const render::Camera* camera, Vector3& world);
    // The same point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const render::Camera* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                             const render::Camera* camera);
    // The screen bounding box of the rectangle's corners.
    static Rect ScreenRect(const RectTransform& rect, const render::Camera* camera);
    // The camera the canvas above the object is seen through; null for an overlay or no canvas.
    static render::Camera* CanvasCamera(const GameObject& object);
};

}  // namespace engine::ui

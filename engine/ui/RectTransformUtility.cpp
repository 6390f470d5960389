/*
 * Converts between screen pixels and rectangles by way of world space. A screen point goes through
 * the camera to world space and then through the rectangle's inverse transform to local space,
 * where the hit test compares it with GetRect. The three screen-point tests build on one another,
 * so a failed world conversion makes the others return false too.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Tests the determinant: a zero scale on x or y, here or in a parent, makes it 0, and then there
// is no inverse to reach local space with.
bool Invertible(const Affine2D& m) {
    return std::fabs(m.a * m.d - m.b * m.c) > 1e-12f;
}

}  // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const render::Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const render::Camera* camera, Vector3& world) {
    if (!Invertible(rect.LocalToWorld())) return false;
    if (!camera) {
        world = {screen.x, screen.y, rect.Position().z};
        return true;
    }
    if (camera->WorldPerPixel() <= 0) return false;
    // An orthographic view looks straight along z: the point is the same on every plane.
    const Vector3 onPlane = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    world = {onPlane.x, onPlane.y, rect.Position().z};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const render::Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = rect.InverseTransformPoint(world).XY();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const render::Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

// Takes the extremes of the four corners, so a turned rectangle is fully enclosed.
Rect RectTransformUtility::ScreenRect(const RectTransform& rect, const render::Camera* camera) {
    const auto corners = rect.GetWorldCorners();
    Vector2 min = WorldToScreenPoint(camera, corners[0]), max = min;
    for (const Vector3& corner : corners) {
        const Vector2 p = WorldToScreenPoint(camera, corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// The search starts at the object itself and skips disabled canvases. The nearest enabled one
// decides, even when its camera is null, so canvases further up are not asked.
render::Camera* RectTransformUtility::CanvasCamera(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (Canvas* canvas : o->GetComponents<Canvas>()) {
            if (canvas->Enabled()) return canvas->EventCamera();
        }
    }
    return nullptr;
}

}  // namespace engine::ui

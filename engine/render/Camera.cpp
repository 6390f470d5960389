/*
 * Turns world points into screen pixels and back for an orthographic view. PixelRect and
 * WorldPerPixel give the scale, WorldToScreen builds one transform from it, and the point
 * conversions apply that transform or its inverse and carry z separately. The transform is not
 * cached, so a moved object or resized screen counts from the next call.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::render {

Camera* Camera::Main() {
    return RenderSystem::Current().MainCamera();
}

void Camera::Changed() {
    // Canvases seen through the camera are placed and drawn again.
    ui::UiSystem::Current().MarkChanged();
}

void Camera::SetMain(bool value) {
    _main = value;
    Changed();
}

// Zero or less is ignored and the old size stays, without marking the canvases changed.
void Camera::SetOrthographicSize(float size) {
    if (size <= 0) return;
    _orthographicSize = size;
    Changed();
}

void Camera::SetViewportRect(Rect viewport) {
    _viewport = viewport;
    Changed();
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {_viewport.x * w, _viewport.y * h, _viewport.width * w, _viewport.height * h};
}

float Camera::WorldPerPixel() const {
    const float height = PixelRect().height;
    return height > 0 ? 2 * _orthographicSize / height : 0;
}

Affine2D Camera::WorldToScreen() const {
    const RectTransform& t = Transform();
    const Vector3 position = t.Position();
    const float perPixel = WorldPerPixel();
    // A pixel rectangle of no height gives scale 0 instead of a division by zero; every world
    // point then lands on the rectangle's centre.
    const float pixelsPerUnit = perPixel > 0 ? 1 / perPixel : 0;
    // Into the camera's frame (undo its turn and position), then out to its pixel rectangle.
    const Affine2D view = Affine2D::Trs({position.x, position.y}, t.Rotation(), {1, 1}).Inverse();
    // The scale is uniform and the object's own scale plays no part. With size 5 and a rectangle
    // 1000 pixels tall it is 100 pixels per unit, so a point 2 units right of an unturned camera
    // lands 200 pixels right of the centre.
    return Affine2D::Trs(PixelRect().Center(), 0, {pixelsPerUnit, pixelsPerUnit}) * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 p = WorldToScreen().Apply({world.x, world.y});
    return {p.x, p.y, world.z - Transform().Position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 p = WorldToScreen().Inverse().Apply({screen.x, screen.y});
    return {p.x, p.y, Transform().Position().z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 s = WorldToScreenPoint(world);
    const Rect pixels = PixelRect();
    return {pixels.width > 0 ? (s.x - pixels.x) / pixels.width : 0,
            pixels.height > 0 ? (s.y - pixels.y) / pixels.height : 0, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Rect pixels = PixelRect();
    return ScreenToWorldPoint(
        {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z});
}

void Camera::OnEnable() {
    RenderSystem::Current().Register(*this);
    Changed();
}

void Camera::OnDisable() {
    RenderSystem::Current().Unregister(*this);
    Changed();
}

}  // namespace engine::render

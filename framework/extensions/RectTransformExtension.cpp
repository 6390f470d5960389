/*
 * Measures and moves widgets in screen pixels. Most methods first settle on one camera, the
 * caller's or else that of the widget's canvas, and then build on the widget's screen rectangle: a
 * spot is picked on it and converted to world or local space as needed. The cached main camera is
 * separate and is not used by these measurements.
 */
#include "framework/extensions/RectTransformExtension.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/core/ResettableStatic.h"

namespace framework {

using engine::render::Screen;
using engine::ui::RectTransformUtility;

namespace {

// The holder is a ResettableStatic, and callers get a reference into it so that Camera() can
// refill the cache in place.
engine::Ref<engine::render::Camera>& CachedCamera() {
    static framework::ResettableStatic<engine::Ref<engine::render::Camera>> cameraHolder;
    engine::Ref<engine::render::Camera>& camera = cameraHolder.Get();
    return camera;
}

// The result may still be null when the canvas has no camera, and that null is passed on to the
// conversions as it is.
const engine::render::Camera* Through(const engine::RectTransform& rt, const engine::render::Camera* camera) {
    return camera ? camera : RectTransformUtility::CanvasCamera(rt.GetGameObject());
}

}  // namespace

engine::render::Camera* RectTransformExtension::Camera() {
    auto& cached = CachedCamera();
    // A Ref tests false both before the first lookup and after its camera is destroyed, so this
    // one check covers both. With no main camera the lookup is repeated on each call.
    if (!cached) cached = engine::render::Camera::Main();
    return cached.Get();
}

engine::Rect RectTransformExtension::GetScreenRect(const engine::RectTransform& rt,
                                                   const engine::render::Camera* camera) {
    return RectTransformUtility::ScreenRect(rt, Through(rt, camera));
}

engine::Rect RectTransformExtension::GetViewport(const engine::RectTransform& rt, bool useSafeAreaOnOverlay) {
    if (const engine::render::Camera* camera = RectTransformUtility::CanvasCamera(rt.GetGameObject())) {
        return camera->PixelRect();
    }
    if (useSafeAreaOnOverlay) return Screen::SafeArea();
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

bool RectTransformExtension::IsInsideViewport(const engine::RectTransform& rt, bool useSafeAreaOnOverlay) {
    const engine::Rect view = GetViewport(rt, useSafeAreaOnOverlay);
    // No camera is passed, so the rectangle is taken through the canvas camera, the same one
    // GetViewport asks for. Both are then in the same pixels and can be compared.
    const engine::Rect r = GetScreenRect(rt);
    auto inside = [&view](engine::Vector2 p) {
        // The far edges are exclusive: in a view from 0 to 1920, a corner at x 1920 is outside, so
        // a widget that fills the view exactly does not count as inside.
        return p.x >= view.x && p.x < view.x + view.width && p.y >= view.y && p.y < view.y + view.height;
    };
    return inside(r.Min()) && inside(r.Max());
}

engine::Vector2 RectTransformExtension::ScreenPoint(const engine::RectTransform& rt, RectSpot spot,
                                                    const engine::render::Camera* camera) {
    const engine::Rect r = GetScreenRect(rt, camera);
    const int value = static_cast<int>(spot);
    if (value < 0 || value > 8) return r.Center();
    // The spots form a 3 by 3 grid numbered row by row from the bottom left. MiddleRight is 5: 5 %
    // 3 = 2 gives fx 1, and the integer division 5 / 3 = 1 gives fy 0.5. Renumbering RectSpot
    // would break this.
    const float fx = (value % 3) * 0.5f;
    const float fy = (value / 3) * 0.5f;
    return {r.x + r.width * fx, r.y + r.height * fy};
}

engine::Vector3 RectTransformExtension::WorldPoint(const engine::RectTransform& rt, RectSpot spot,
                                                   const engine::render::Camera* camera) {
    // Starts at the widget's own position, which remains the answer if the conversion writes
    // nothing.
    engine::Vector3 world = rt.Position();
    RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, ScreenPoint(rt, spot, camera),
                                                             Through(rt, camera), world);
    return world;
}

engine::Vector2 RectTransformExtension::AnchoredPoint(const engine::RectTransform& rt, RectSpot spot,
                                                      const engine::RectTransform& relativeTo,
                                                      const engine::render::Camera* camera) {
    engine::Vector2 local;
    // The camera comes from rt and serves both steps, so relativeTo should be seen through that
    // same camera.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(relativeTo, ScreenPoint(rt, spot, camera),
                                                             Through(rt, camera), local);
    return local;
}

void RectTransformExtension::MoveByPixels(engine::RectTransform& rt, engine::Vector2 pixels,
                                          const engine::render::Camera* camera) {
    // One camera projects the position to the screen and back again; mixing two would add a jump
    // to the requested distance.
    const engine::render::Camera* through = Through(rt, camera);
    const engine::Vector2 screen = RectTransformUtility::WorldToScreenPoint(through, rt.Position()) + pixels;
    engine::Vector3 world;
    // The world point is used only when the conversion reports success; otherwise the widget stays
    // where it is.
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screen, through, world))
        rt.SetPosition(world);
}

}  // namespace framework

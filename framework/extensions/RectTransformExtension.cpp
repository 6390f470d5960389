#include "framework/extensions/RectTransformExtension.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace framework {

using engine::render::Screen;

namespace {

// World units are screen pixels for every canvas this UI draws.
engine::Vector2 WorldToScreen(engine::Vector3 world) { return {world.x, world.y}; }
engine::Vector3 ScreenToWorld(engine::Vector2 screen, float z) { return {screen.x, screen.y, z}; }

}  // namespace

engine::Rect RectTransformExtension::GetScreenRect(const engine::RectTransform& rt) {
    engine::Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (const engine::Vector3& corner : rt.GetWorldCorners()) {
        const engine::Vector2 p = WorldToScreen(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

engine::Rect RectTransformExtension::GetViewport(const engine::RectTransform& rt, bool useSafeAreaOnOverlay) {
    const auto* canvas = rt.GetGameObject().GetComponentInParent<engine::ui::Canvas>();
    const engine::Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (canvas && canvas->Mode() != engine::ui::RenderMode::ScreenSpaceOverlay) return screen;
    return useSafeAreaOnOverlay ? Screen::SafeArea() : screen;
}

bool RectTransformExtension::IsInsideViewport(const engine::RectTransform& rt, bool useSafeAreaOnOverlay) {
    const engine::Rect view = GetViewport(rt, useSafeAreaOnOverlay);
    const engine::Rect r = GetScreenRect(rt);
    auto inside = [&view](engine::Vector2 p) {
        return p.x >= view.x && p.x < view.x + view.width && p.y >= view.y && p.y < view.y + view.height;
    };
    return inside(r.Min()) && inside(r.Max());
}

engine::Vector2 RectTransformExtension::ScreenPoint(const engine::RectTransform& rt, RectSpot spot) {
    const engine::Rect r = GetScreenRect(rt);
    const int value = static_cast<int>(spot);
    if (value < 0 || value > 8) return r.Center();
    const float fx = (value % 3) * 0.5f;
    const float fy = (value / 3) * 0.5f;
    return {r.x + r.width * fx, r.y + r.height * fy};
}

engine::Vector3 RectTransformExtension::WorldPoint(const engine::RectTransform& rt, RectSpot spot) {
    return ScreenToWorld(ScreenPoint(rt, spot), rt.Position().z);
}

engine::Vector2 RectTransformExtension::AnchoredPoint(const engine::RectTransform& rt, RectSpot spot,
                                                      const engine::RectTransform& relativeTo) {
    return relativeTo.InverseTransformPoint(WorldPoint(rt, spot)).XY();
}

void RectTransformExtension::MoveByPixels(engine::RectTransform& rt, engine::Vector2 pixels) {
    const engine::Vector3 world = rt.Position();
    const engine::Vector3 moved = ScreenToWorld(WorldToScreen(world) + pixels, world.z);
    rt.SetPosition(moved);
}

}  // namespace framework

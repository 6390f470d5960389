/*
 * Turns distances inside a scroll view into normalised scroll positions. Content and target bounds
 * are first brought into the viewport's local space, so scale and nesting are already accounted
 * for when lengths are compared. ScrollToCenter takes its position from GetNormalizedPosition and
 * applies it on one axis.
 */
#include "framework/extensions/ScrollRectExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/ui/RectTransform.h"

namespace framework {
namespace {

void CheckAxis(int axis) {
    if (axis != 0 && axis != 1) throw std::out_of_range("scroll axis " + std::to_string(axis) + " (0 or 1)");
}

float OnAxis(engine::Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far the content can travel: its extent minus the view's, so content 1000 long in a view of
// 400 gives 600. The scroll view must have a viewport, as it is dereferenced unchecked.
float ScrollableLength(const engine::ui::ScrollRect& scrollRect, int axis) {
    const engine::RectTransform& view = *scrollRect.Viewport();
    const engine::Rect content = ScrollRectExtensions::TransformBoundsTo(scrollRect.Content(), view);
    return OnAxis(content.Size(), axis) - OnAxis(view.GetRect().Size(), axis);
}

}  // namespace

engine::Rect ScrollRectExtensions::TransformBoundsTo(const engine::RectTransform* source,
                                                     const engine::RectTransform& target) {
    if (!source) return {};
    // The limits start inverted so that the first corner replaces both. All corners are needed
    // because a rotated source can have its extremes at any of them.
    engine::Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (const engine::Vector3& corner : source->GetWorldCorners()) {
        const engine::Vector3 local = target.InverseTransformPoint(corner);
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

float ScrollRectExtensions::NormalizeScrollDistance(const engine::ui::ScrollRect& scrollRect, int axis,
                                                    float distance) {
    CheckAxis(axis);
    // GetNormalizedPosition rules out a zero length before it calls this; other callers need to do
    // the same.
    return distance / ScrollableLength(scrollRect, axis);
}

float ScrollRectExtensions::GetNormalizedPosition(const engine::ui::ScrollRect& scrollRect,
                                                  const engine::RectTransform& target, int axis) {
    CheckAxis(axis);
    const float current = OnAxis(scrollRect.NormalizedPosition(), axis);
    if (ScrollableLength(scrollRect, axis) == 0) return current;
    const engine::RectTransform& view = *scrollRect.Viewport();
    const engine::Rect viewRect = view.GetRect();
    const engine::Rect bounds = TransformBoundsTo(&target, view);
    const float viewCentre = OnAxis(viewRect.Min(), axis) + OnAxis(viewRect.Size(), axis) * 0.5f;
    // A target past the centre gives a negative distance and so raises the position. With 600
    // scrollable, a view centre of 200, a target centre of 350 and a current position of 0.5, the
    // distance is -150, its share -0.25 and the result 0.75.
    const float position =
        current - NormalizeScrollDistance(scrollRect, axis, viewCentre - OnAxis(bounds.Center(), axis));
    // Targets near an end cannot be centred fully, so the view stops at that end.
    return std::clamp(position, 0.0f, 1.0f);
}

void ScrollRectExtensions::ScrollToCenter(engine::ui::ScrollRect& scrollRect,
                                          const engine::RectTransform& target, int axis) {
    // This throws for an axis other than 0 or 1 before anything moves, so the else branch below
    // sees only axis 1.
    const float position = GetNormalizedPosition(scrollRect, target, axis);
    if (axis == 0) {
        scrollRect.SetHorizontalNormalizedPosition(position);
    } else {
        scrollRect.SetVerticalNormalizedPosition(position);
    }
}

}  // namespace framework

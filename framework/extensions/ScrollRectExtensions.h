#pragma once

#include "engine/core/Math.h"
#include "engine/ui/ScrollRect.h"

namespace framework {

// Helpers for scroll views. Axis 0 is horizontal, 1 vertical; a flat UI has no depth axis, so any
// other axis throws std::out_of_range.
class ScrollRectExtensions {
public:
    static void ScrollToTop(engine::ui::ScrollRect& scrollRect) { scrollRect.SetNormalizedPosition({0, 1}); }
    static void ScrollToBottom(engine::ui::ScrollRect& scrollRect) {
        scrollRect.SetNormalizedPosition({0, 0});
    }
    // The axis-aligned box of source's world corners in target's local space; an empty box at the
    // origin without a source.
    static engine::Rect TransformBoundsTo(const engine::RectTransform* source,
                                          const engine::RectTransform& target);
    // A distance in the view's units as a share of the scrollable length along the axis.
    static float NormalizeScrollDistance(const engine::ui::ScrollRect& scrollRect, int axis, float distance);
    // The normalised position (0..1) that centres target in the view along the axis; the current
    // position when there is nothing to scroll.
    static float GetNormalizedPosition(const engine::ui::ScrollRect& scrollRect,
                                       const engine::RectTransform& target, int axis);
    // Centres target at once (vertical for any axis but 0).
    static void ScrollToCenter(engine::ui::ScrollRect& scrollRect, const engine::RectTransform& target,
                               int axis);
};

}  // namespace framework

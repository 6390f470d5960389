/*
 * Recomputes one rectangle's size from a ratio during layout. Setters, enabling and disabling only
 * queue a rebuild; the resize itself happens in Apply, which the horizontal layout pass calls and
 * the vertical pass leaves alone. That one call may set either axis, depending on the mode.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void AspectRatioFitter::SetDirty() {
    if (IsAlive()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void AspectRatioFitter::SetMode(AspectMode mode) {
    _mode = mode;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    _ratio = ratio;
    SetDirty();
}

void AspectRatioFitter::Apply() {
    if (_mode == AspectMode::None || _ratio <= 0) return;
    RectTransform& rect = Transform();
    const Rect own = rect.GetRect();
    switch (_mode) {
        case AspectMode::WidthControlsHeight:
            rect.SetSizeWithCurrentAnchors(1, own.width / _ratio);
            break;
        case AspectMode::HeightControlsWidth:
            rect.SetSizeWithCurrentAnchors(0, own.height * _ratio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            RectTransform* parent = rect.ParentTransform();
            // Without a parent rectangle there is nothing to fit, so the current size and anchors
            // stay.
            if (!parent) return;
            const Vector2 parentSize = parent->GetRect().Size();
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetAnchoredPosition({0, 0});
            Vector2 delta{0, 0};
            // Fit uses the side that leaves the rectangle inside; envelope the one that covers.
            const bool heightLimits = parentSize.y * _ratio < parentSize.x;
            // With the anchors stretched, delta is added to the parent's size. For a 200x100
            // parent at ratio 1, fitting gives delta.x = -100 and a 100x100 result; enveloping
            // gives delta.y = 100 and 200x200.
            if (heightLimits != (_mode == AspectMode::FitInParent)) {
                delta.y = parentSize.x / _ratio - parentSize.y;
            } else {
                delta.x = parentSize.y * _ratio - parentSize.x;
            }
            rect.SetSizeDelta(delta);
            break;
        }
        case AspectMode::None:
            break;
    }
}

void AspectRatioFitter::OnEnable() {
    SetDirty();
}
void AspectRatioFitter::OnDisable() {
    SetDirty();
}

}  // namespace engine::ui

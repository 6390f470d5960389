/*
 * Queues a layout rebuild on each setting change, then resizes its own rectangle when the layout
 * passes call in, one axis at a time. The axes are independent: width can follow the minimum while
 * height follows the preferred size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::SetDirty() {
    if (IsAlive()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    _fit[0] = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    _fit[1] = mode;
    SetDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    // An unconstrained axis keeps the size it has.
    if (_fit[axis] == FitMode::Unconstrained) return;
    RectTransform& rect = Transform();
    const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                      : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::OnEnable() {
    SetDirty();
}
void ContentSizeFitter::OnDisable() {
    SetDirty();
}

}  // namespace engine::ui

/*
 * Shared base for groups that arrange children: it gathers the children, stores the totals a group
 * reports for itself, and turns offsets from the top-left corner into anchored positions. The
 * horizontal input step must run first, because it refreshes the child list that the later steps
 * read.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::SetPadding(RectOffset padding) {
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    _childAlignment = alignment;
    SetDirty();
}

void LayoutGroup::SetReverseArrangement(bool value) {
    _reverse = value;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    if (IsAlive()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void LayoutGroup::OnEnable() {
    SetDirty();
}
void LayoutGroup::OnDisable() {
    SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren = LayoutUtility::LayoutChildren(GetGameObject());
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(_childAlignment) : VerticalFractionFromTop(_childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float available =
        Transform().GetRect().Size().x * (axis == 0) + Transform().GetRect().Size().y * (axis == 1);
    // In a width of 200 with padding 10 on both sides, content of 100 leaves a surplus of 80;
    // centred, it starts at 10 + 40 = 50. Content that is too large makes the surplus negative
    // and, unless aligned left or top, starts before the padding.
    const float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    _tracker.Add(this, child);
    Vector2 size2 = child.SizeDelta();
    if (axis == 0) {
        size2.x = size;
    } else {
        size2.y = size;
    }
    child.SetSizeDelta(size2);
    // Runs after the size is set, because the placement reads the size back.
    SetChildAlongAxis(child, axis, position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    _tracker.Add(this, child);
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    const Vector2 size = child.SizeDelta();
    if (axis == 0) {
        anchored.x = position + size.x * pivot.x;
    } else {
        // Offsets grow downwards but anchored y grows upwards. At offset 10, a child 40 high with
        // pivot y 0.5 gets -10 - 20 = -30.
        anchored.y = -position - size.y * (1 - pivot.y);
    }
    child.SetAnchoredPosition(anchored);
}

}  // namespace engine::ui

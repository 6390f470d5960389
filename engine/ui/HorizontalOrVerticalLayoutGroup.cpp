/*
 * Measures and places children in a line, with the same code serving rows and columns: axis says
 * which dimension is handled, isVertical which way the line runs. CalcAlongAxis must run first for
 * an axis, since SetChildrenAlongAxis shares out space by the totals it stores. Both get child
 * sizes through GetChildSizes, so measuring and placing agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height) {
    _childControl[0] = width;
    _childControl[1] = height;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    _childForceExpand[0] = width;
    _childForceExpand[1] = height;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size is not controlled reports its size delta as both minimum and preferred,
    // so it has no range to shrink in.
    if (!_childControl[axis]) {
        min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot can grow, though they keep their own size.
    if (_childForceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    // True across the line: axis 1 in a row, axis 0 in a column. There the largest child decides;
    // along the line the sizes add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // Spacing was added after each child, so one is taken back: 3 children of 50 with spacing 10
    // need 180 - 10 = 170, plus padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps the divisor of minMaxLerp from going negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Vector2 rectSize = Transform().GetRect().Size();
    const float size = axis == 0 ? rectSize.x : rectSize.y;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    auto childAt = [&](int i) -> RectTransform& {
        return *children[ReverseArrangement() ? count - 1 - i : i];
    };
    if (alongOtherAxis) {
        const float inner = size - (axis == 0 ? Padding().Horizontal() : Padding().Vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // With inner 200, minimum 50 and preferred 120, a child without flexible size gets 120
            // and a flexible one 200. Taking the larger with min keeps clamp's upper bound valid.
            const float required =
                std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required);
            if (_childControl[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float childSize = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
                // Places the child inside its slot: 100 wide in a slot of 200 at alignment 0.5
                // moves it by 50.
                SetChildAlongAxis(child, axis, start + (required - childSize) * alignment);
            }
        }
        return;
    }
    float position = axis == 0 ? Padding().left : Padding().top;
    float flexibleMultiplier = 0;
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0) {
        // With no flexible child to take the surplus, the line moves as a whole; otherwise it is
        // shared: 100 over two children of flexible 1 gives each 50.
        if (TotalFlexibleSize(axis) == 0) {
            position = GetStartOffset(
                axis, TotalPreferredSize(axis) - (axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
        } else {
            flexibleMultiplier = surplus / TotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Between them sizes blend: totals of 100 and 200 in a size
    // of 150 give 0.5, so a child of 40 to 80 becomes 60. Below the total minimum, children keep
    // their minimum and overflow.
    if (TotalMinSize(axis) != TotalPreferredSize(axis)) {
        minMaxLerp = Clamp01((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)));
    }
    for (int i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        const float childSize = Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (_childControl[axis]) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float own = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
            SetChildAlongAxis(child, axis, position + (childSize - own) * alignment);
        }
        position += childSize + Spacing();
    }
}

}  // namespace engine::ui

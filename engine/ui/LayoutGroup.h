#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

// Base of the layout groups (ours and the framework's): arranges the active, non-ignoring
// children, in hierarchy order, inside the padding. Positions run from the top-left corner.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }

    // Queues a rebuild of the layout this group is part of.
    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Filled by CalculateLayoutInputHorizontal.
    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
    float TotalMinSize(int axis) const { return _totalMin[axis]; }
    float TotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float TotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // 0 left/top, 0.5 centre, 1 right/bottom for the child alignment along the axis.
    float AlignmentOnAxis(int axis) const;
    // Where content of that size starts (padding included) so that it sits at the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child from the top-left corner of this rectangle, setting its size too.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    // Places a child keeping its size.
    void SetChildAlongAxis(RectTransform& child, int axis, float position);

    DrivenRectTransformTracker _tracker;

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _reverse = false;
    std::vector<RectTransform*> _rectChildren;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

}  // namespace engine::ui

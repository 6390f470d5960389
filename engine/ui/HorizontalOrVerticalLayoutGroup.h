#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// A row or a column: children one after another with spacing (negative overlaps), sized from their
// layout sizes when the group controls their size, stretched into spare room by force expand.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return _childControl[0]; }
    bool ChildControlHeight() const { return _childControl[1]; }
    void SetChildControlSize(bool width, bool height);
    bool ChildForceExpandWidth() const { return _childForceExpand[0]; }
    bool ChildForceExpandHeight() const { return _childForceExpand[1]; }
    void SetChildForceExpand(bool width, bool height);

protected:
    // isVertical: the axis the children follow one another along.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float _spacing = 0;
    bool _childControl[2] = {false, false};
    bool _childForceExpand[2] = {true, true};
};

}  // namespace engine::ui

#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

// Overrides the layout sizes of its object (a negative value leaves a size to the others), or
// takes it out of its parent group's arrangement altogether.
class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignore; }
    void SetIgnoreLayout(bool value);
    void SetMinSize(float width, float height);
    void SetPreferredSize(float width, float height);
    void SetFlexibleSize(float width, float height);
    void SetLayoutPriority(int priority);

    float MinWidth() const override { return _min[0]; }
    float MinHeight() const override { return _min[1]; }
    float PreferredWidth() const override { return _preferred[0]; }
    float PreferredHeight() const override { return _preferred[1]; }
    float FlexibleWidth() const override { return _flexible[0]; }
    float FlexibleHeight() const override { return _flexible[1]; }
    int LayoutPriority() const override { return _priority; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    bool _ignore = false;
    float _min[2] = {-1, -1};
    float _preferred[2] = {-1, -1};
    float _flexible[2] = {-1, -1};
    int _priority = 1;
};

}  // namespace engine::ui

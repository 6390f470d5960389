#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

// Keeps width / height at a ratio: one side drives the other, or the rectangle fits inside or
// covers its parent. A ratio of 0 or less is ignored.
class AspectRatioFitter final : public Component, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode Mode() const { return _mode; }
    void SetMode(AspectMode mode);
    float AspectRatio() const { return _ratio; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override { Apply(); }
    void SetLayoutVertical() override {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    void SetDirty();

    AspectMode _mode = AspectMode::None;
    float _ratio = 1;
};

}  // namespace engine::ui

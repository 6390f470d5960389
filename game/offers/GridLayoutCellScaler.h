#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

// Scales a grid's cells and spacing with the width its content gets, from sizes made for a
// reference width.
class GridLayoutCellScaler : public framework::BaseUIComponent {
public:
    // Set by the template.
    engine::Ref<engine::ui::GridLayoutGroup> layoutGroup;
    engine::Vector2 size{155, 155};
    engine::Vector2 spacing{30, 30};
    float referenceWidth = 764.7f;
    // Keep the cell width, the cell height, the spacing as they are.
    bool fitX = false;
    bool fitY = false;
    bool fitSpacing = false;

    bool Initialized() const { return _initialized; }
    void Adjust();

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::CanvasScaler> _scaler;
    bool _initialized = false;
};

}  // namespace game

#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

// A mask that needs no graphic: clips to the rectangle.
class RectMask2D final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui

#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

// Makes the graphics of its canvas (and of nested canvases without their own) hit-testable.
class GraphicRaycaster final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui

#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

// Clips the drawing and the hits of everything below it to this object's rectangle. With
// showMaskGraphic off, the graphic on the same object is not drawn (it still shapes the clip).
class Mask final : public Component {
public:
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _showMaskGraphic = true;
};

}  // namespace engine::ui

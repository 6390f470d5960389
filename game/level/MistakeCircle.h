#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

// One allowed mistake: active while it is still available, passive once spent.
class MistakeCircle : public framework::BaseUIComponent {
public:
    // Set by the template.
    engine::Ref<engine::ui::Image> _image;
    engine::Color _activeColor;
    engine::Color _passiveColor;

    void SetActive(bool used) {
        if (_image) _image->SetColor(used ? _passiveColor : _activeColor);
    }
};

}  // namespace game

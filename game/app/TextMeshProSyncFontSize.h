#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseComponent.h"

namespace game {

// Ties this object's text size to another text's size plus a factor. It applies on the first
// frame and again only when something else changes this text's size; a later change of the target
// alone is not followed.
class TextMeshProSyncFontSize : public framework::BaseComponent {
public:
    // Set by the scene: the text whose size leads, and what is added to it.
    engine::Ref<engine::ui::Text> target;
    float factor = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Text> _text;
    float _currentSize = -1;
};

}  // namespace game

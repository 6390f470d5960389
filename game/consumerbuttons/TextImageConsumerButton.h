#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/consumerbuttons/TextConsumerButton.h"

namespace game {

// A price shown as text beside the consumer's icon; the icon's parent hides when there is none.
class TextImageConsumerButton : public TextConsumerButton {
public:
    // Set by the scene.
    engine::Ref<engine::ui::Image> icon;

    void Initialize(std::shared_ptr<game::Consumer> consumer) override;
};

}  // namespace game

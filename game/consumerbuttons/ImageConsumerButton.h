#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/consumerbuttons/ConsumerButton.h"

namespace game {

// A price shown as the consumer's icon.
class ImageConsumerButton : public ConsumerButton {
public:
    // Set by the scene.
    engine::Ref<engine::ui::Image> icon;

    void Initialize(std::shared_ptr<game::Consumer> consumer) override;
};

}  // namespace game

/*
 * Binds a price to the button and puts its icon in the image once LoadIcon delivers a sprite.
 */
#include "game/consumerbuttons/ImageConsumerButton.h"

namespace game {

void ImageConsumerButton::Initialize(std::shared_ptr<game::Consumer> consumer) {
    // Tested before the move below, which empties the pointer.
    const bool bound = consumer != nullptr;
    ConsumerButton::Initialize(std::move(consumer));
    if (!bound) return;
    LoadIcon([this](std::shared_ptr<engine::render::Sprite> sprite) {
        if (icon && sprite) icon->SetSprite(std::move(sprite));
    });
}

}  // namespace game

/*
 * Adds an icon to the text price: the base class writes the text, then LoadIcon fills the image or
 * hides its holder.
 */
#include "game/consumerbuttons/TextImageConsumerButton.h"

namespace game {

void TextImageConsumerButton::Initialize(std::shared_ptr<game::Consumer> consumer) {
    // Must be read before the move empties consumer.
    const bool bound = consumer != nullptr;
    TextConsumerButton::Initialize(std::move(consumer));
    if (!bound) return;
    LoadIcon([this](std::shared_ptr<engine::render::Sprite> sprite) {
        if (!icon) return;
        if (engine::GameObject* holder = icon->GetGameObject().Parent()) holder->SetActive(sprite != nullptr);
        if (sprite) icon->SetSprite(std::move(sprite));
    });
}

}  // namespace game

/*
 * Writes the consumer's formatted amount into the text when a price is bound, and again on every
 * amount change.
 */
#include "game/consumerbuttons/TextConsumerButton.h"

namespace game {

void TextConsumerButton::Initialize(std::shared_ptr<game::Consumer> consumer) {
    // Read before std::move empties the pointer.
    const bool bound = consumer != nullptr;
    ConsumerButton::Initialize(std::move(consumer));
    if (!bound) return;
    ShowPrice();
}

void TextConsumerButton::OnConsumerAmountChanged(int) {
    ShowPrice();
}

void TextConsumerButton::ShowPrice() {
    if (text && Consumer()) text->SetText(Consumer()->GetFormatedAmount());
}

}  // namespace game

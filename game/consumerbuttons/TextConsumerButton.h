#pragma once

#include "engine/core/Ref.h"
#include "framework/text/TextAdapter.h"
#include "game/consumerbuttons/ConsumerButton.h"

namespace game {

// A price shown as text: "x30", "Free" or "Claim", kept up to date when the price changes.
class TextConsumerButton : public ConsumerButton {
public:
    // Set by the scene.
    engine::Ref<framework::TextAdapter> text;

    void Initialize(std::shared_ptr<game::Consumer> consumer) override;

protected:
    void OnConsumerAmountChanged(int amount) override;

private:
    void ShowPrice();
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

class UIButton;

// A plain toast: a text, a price, a button that reports a tap and one that closes the toast.
class ToastMessage : public framework::BaseUIComponent {
public:
    // The show button was tapped.
    engine::Event<ToastMessage&> Click;

    // Set by the template.
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<UIButton> _showButton;
    engine::Ref<UIButton> _closeButton;
    engine::Ref<engine::ui::Text> _priceText;

    void SetText(const std::string& text);
    void SetPrice(int price);

protected:
    void Awake() override;
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

// Base of every button of the game. Click, Down and Up are raised only while the button is both
// Enabled (the game's own switch) and Interactable (the platform button's flag); a button without
// a platform button is never interactable.
class UIButton : public framework::BaseUIComponent,
                 public engine::input::IPointerClickHandler,
                 public engine::input::IPointerDownHandler,
                 public engine::input::IPointerUpHandler {
public:
    engine::Event<UIButton&> Click;
    engine::Event<UIButton&> Down;
    engine::Event<UIButton&> Up;

    virtual bool Interactable() const;
    virtual void SetInteractable(bool value);
    virtual bool Enabled() const { return _enabled; }
    virtual void SetEnabled(bool value) { _enabled = value; }
    const std::string& Text() const { return _buttonText; }
    // Stored, and written into the button's text when it has one.
    void SetText(std::string text);

    void OnPointerClick(engine::input::PointerEventData& data) override;
    void OnPointerDown(engine::input::PointerEventData& data) override;
    void OnPointerUp(engine::input::PointerEventData& data) override;

    // The click sound when the game's audio manager exists, then the selection haptic.
    static void PlaySound();

protected:
    void Awake() override;
    virtual void OnButtonClick();
    virtual void OnButtonDown();
    virtual void OnButtonUp();

private:
    bool Active() const { return Enabled() && Interactable(); }

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _textPro;
    std::string _buttonText;
    bool _enabled = true;
};

}  // namespace game

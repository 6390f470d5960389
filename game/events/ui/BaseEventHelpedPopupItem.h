#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIElementGroupAnimationComponent.h"

namespace game {

// The help page laid over an event page; the event popup makes one and reuses it.
class BaseEventHelpedPopupItem : public framework::BaseComponent {
public:
    // Set by the template; the close button is optional.
    engine::Ref<UIButton> closeButton;
    engine::Ref<UIElementGroupAnimationComponent> animation;

    engine::Event<BaseEventHelpedPopupItem&> Closed;

    // Animated in.
    virtual void Show();
    // Out at once.
    void Hide();
    void OnClosed() { Closed.Raise(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken _close = 0;
};

}  // namespace game

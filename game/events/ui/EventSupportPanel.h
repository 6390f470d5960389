#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseComponent.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIElementGroupAnimationComponent.h"

namespace game {

// A small panel an event page lays over its content when the normal page does not apply (before
// the start, after the end). It has no state: the page shows it and writes its countdown.
class EventSupportPanel : public framework::BaseComponent {
public:
    // Set by the template; the buttons and the animation are optional.
    engine::Ref<UIButton> closeButton;
    engine::Ref<UIButton> continueButton;
    engine::Ref<UIButton> helpButton;
    engine::Ref<UIElementGroupAnimationComponent> animation;
    engine::Ref<engine::ui::Text> timerText;

    engine::Event<EventSupportPanel&> Closed;
    engine::Event<EventSupportPanel&> Help;

    void Show() { _Show(); }
    engine::ui::Text* TimerText() const { return timerText.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void _Show();
    virtual void CloseButton_Click(UIButton&) { Closed.Raise(*this); }
    virtual void HelpButton_Click(UIButton&) { Help.Raise(*this); }

private:
    engine::EventToken _close = 0, _continue = 0, _help = 0;
};

// The panel an announced event shows before its start.
class BaseEventComingSoon : public EventSupportPanel {};
class DefaultEventComingSoon : public BaseEventComingSoon {};

// A panel a template may hold to invite the player in.
class BaseEventEnterNow : public EventSupportPanel {};
class DefaultEventEnterNow : public BaseEventEnterNow {};

}  // namespace game

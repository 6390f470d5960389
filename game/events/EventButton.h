#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/events/IEventButton.h"
#include "game/ui/UIButton.h"

namespace game {

// An event's menu button; its timer text counts down to the start while the event is announced,
// then to the end.
class EventButton : public UIButton, public IEventButton {
public:
    static constexpr const char* TemplateName = "EventButton";

    // May be absent: the button then shows no countdown.
    engine::Ref<engine::ui::Text> timer;

    engine::EventToken SubscribeClick(ClickHandler handler) override {
        return Click.Subscribe(std::move(handler));
    }
    void UnsubscribeClick(engine::EventToken token) override { Click.Unsubscribe(token); }
    const std::string& EventName() const override { return _eventName; }
    const GameEventPeriod& Period() const override { return _period; }
    engine::RectTransform* Transform() override { return &GetRectTransform(); }
    void Initialize(GameEvent& gameEvent) override;
    void UpdateState() override;
    bool IsDestroyed() const override { return UIButton::IsDestroyed(); }
    void Destruct(bool isQuit) override { UIButton::Destruct(isQuit); }

    std::string GetText();

private:
    std::string _eventName;
    GameEventPeriod _period;
};

}  // namespace game

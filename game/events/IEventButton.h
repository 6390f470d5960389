#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "framework/core/BaseComponent.h"
#include "game/events/GameEventPeriod.h"

namespace engine {
class RectTransform;
}

namespace game {

class GameEvent;
class UIButton;

// An event's place in the menu: a real button, or a stand-in where the event shows none.
class IEventButton : public framework::IDestructible {
public:
    using ClickHandler = std::function<void(UIButton&)>;

    // 0 when the button is never pressed.
    virtual engine::EventToken SubscribeClick(ClickHandler handler) = 0;
    virtual void UnsubscribeClick(engine::EventToken token) = 0;
    virtual const std::string& EventName() const = 0;
    virtual const GameEventPeriod& Period() const = 0;
    // None for a stand-in.
    virtual engine::RectTransform* Transform() = 0;
    virtual void Initialize(GameEvent& gameEvent) = 0;
    virtual void UpdateState() = 0;
};

}  // namespace game

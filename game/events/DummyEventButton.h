#pragma once

#include <string>

#include "game/events/IEventButton.h"

namespace game {

// Stands in for an event that has no visible button: never pressed, nothing to update.
class DummyEventButton final : public IEventButton {
public:
    engine::EventToken SubscribeClick(ClickHandler) override { return 0; }
    void UnsubscribeClick(engine::EventToken) override {}
    const std::string& EventName() const override { return _eventName; }
    const GameEventPeriod& Period() const override { return _period; }
    engine::RectTransform* Transform() override { return nullptr; }
    void Initialize(GameEvent&) override {}
    void UpdateState() override {}
    bool IsDestroyed() const override { return false; }
    void Destruct(bool) override {}

private:
    std::string _eventName;
    GameEventPeriod _period;
};

}  // namespace game

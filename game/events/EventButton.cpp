/*
 * Copies an event's name and period in Initialize, which has to come before UpdateState, since the
 * countdown text is computed from that copied period.
 */
#include "game/events/EventButton.h"

#include <optional>

#include "game/events/GameEvent.h"

namespace game {

void EventButton::Initialize(GameEvent& gameEvent) {
    _eventName = gameEvent.EventName();
    std::optional<GameEventPeriod> period = gameEvent.GetPeriod();
    // An event without a period leaves a default one here.
    _period = period ? *period : GameEventPeriod{};
}

void EventButton::UpdateState() {
    if (timer) timer->SetText(GetText());
}

std::string EventButton::GetText() {
    return _period.GetState() == GameEventState::Wait ? _period.GetCooldownToStartTime()
                                                      : _period.GetCooldownToEndTime();
}

}  // namespace game

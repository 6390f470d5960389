/*
 * Fits the shared event rule to word points: the base handles subscription and evaluation, this
 * class supplies the event and the test.
 */
#pragma once

#include "game/badges/EventBadgeCommand.h"
#include "game/events/wordpoints/WordPointEvent.h"
#include "game/events/wordpoints/WordPointEventRewardsSubscriberMessage.h"

namespace game {

// Shows while a reached word-points step waits to be claimed.
class WordPointBadgeCommand : public EventBadgeCommand<WordPointEvent, WordPointEventRewardsSubscriberMessage> {
public:
    // Stops without counting badges; the factory's next request makes the rule listen again.
    void Destruct() override { StopListening(); }

protected:
    const char* Name() const override { return "WordPointBadgeCommand"; }
    std::shared_ptr<WordPointEvent> Find(EventManager& manager) const override;
    bool Holds(const EventManager& manager, const WordPointEvent& event) const override;
};

}  // namespace game

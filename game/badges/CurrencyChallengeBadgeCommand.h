#pragma once

#include "game/badges/EventBadgeCommand.h"
#include "game/events/currency/CurrencyChallengeBoardGameEvent.h"
#include "game/events/currency/CurrencyChallengeMissionsSubscriberMessage.h"

namespace game {

// Shows while a mission of the board is won and not claimed, pass or not.
class CurrencyChallengeBadgeCommand
    : public EventBadgeCommand<CurrencyChallengeBoardGameEvent, CurrencyChallengeMissionsSubscriberMessage> {
public:
    void Destruct() override { StopListening(); }

protected:
    const char* Name() const override { return "CurrencyChallengeBadgeCommand"; }
    std::shared_ptr<CurrencyChallengeBoardGameEvent> Find(EventManager& manager) const override;
    bool Holds(const EventManager& manager, const CurrencyChallengeBoardGameEvent& event) const override;
};

}  // namespace game

/*
 * Picks the event this rule follows and decides from its mission data whether the badge shows.
 */
#include "game/badges/CurrencyChallengeBadgeCommand.h"

#include "game/events/currency/CurrencyChallengeEventData.h"

namespace game {

std::shared_ptr<CurrencyChallengeBoardGameEvent> CurrencyChallengeBadgeCommand::Find(EventManager& manager) const {
    return manager.GetEvent<CurrencyChallengeBoardGameEvent>();
}

bool CurrencyChallengeBadgeCommand::Holds(const EventManager&, const CurrencyChallengeBoardGameEvent& event) const {
    const std::shared_ptr<CurrencyChallengeEventData> data = event.EventData();
    // Null data or an empty mission list counts as nothing to collect.
    return data && !data->Missions().empty() && data->IsThereAnyUnClaimedMissions();
}

}  // namespace game

/*
 * Finds which challenges a store product unlocks. Resolve walks the names in the player's event
 * store, keeps the currency challenges that sell the product, and asks RunsOrOwes whether the pass
 * is still of use. For an event that has ended, the answer depends on its saved missions, which
 * StateOf looks up. Nothing is granted here; a CurrencyChallengePassReward does that when it is
 * executed.
 */
#include "game/events/currency/CurrencyChallengePassSource.h"

#include <exception>
#include <string>

#include "framework/core/Debugger.h"
#include "game/events/EventManager.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventDataManager.h"
#include "game/events/PlayerData.h"
#include "game/events/PlayerEvents.h"
#include "game/events/currency/CurrencyChallengeBoardGameEvent.h"
#include "game/events/currency/CurrencyChallengeEventData.h"
#include "game/events/currency/CurrencyChallengePassReward.h"

namespace game {
namespace {

using framework::Debugger;

// The state the event runs on: the live event's, one made earlier in this run, or a fresh read.
std::shared_ptr<CurrencyChallengeEventData> StateOf(const std::string& name) {
    if (const EventManager* manager = EventManager::Instance()) {
        if (const EventManager::EventData* entry = manager->Find(name)) {
            if (auto live = std::dynamic_pointer_cast<CurrencyChallengeBoardGameEvent>(entry->GameEvent))
                return live->EventData();
        }
    }
    if (auto made = std::dynamic_pointer_cast<CurrencyChallengeEventData>(GameEventDataManager::Find(name)))
        return made;
    try {
        return std::make_shared<CurrencyChallengeEventData>(name);
    } catch (const std::exception& error) {
        Debugger::LogWarning("CurrencyChallengePassSource: the state of \"" + name + "\" cannot be read (" +
                             error.what() + ")");
        return nullptr;
    }
}

bool RunsOrOwes(const PlayerEvents& events, const std::string& name) {
    std::optional<GameEventPeriod> period = events.GetEventPeriod(name);
    if (!period) return false;
    const GameEventState phase = period->GetState();
    if (phase == GameEventState::Start) return true;
    if (phase != GameEventState::End) return false;
    // Ended: only a board that began and waits for its end claim with won missions.
    const std::shared_ptr<CurrencyChallengeEventData> state = StateOf(name);
    if (!state) return false;
    const GameEventState saved = state->State();
    // The check that ignores the pass is needed here: the pass is what is being bought, and
    // GetUnclaimedMissionIndexes returns nothing without it. A board saved as End or NotStart gets
    // no pass, even with won entries.
    return saved != GameEventState::End && saved != GameEventState::NotStart && state->IsThereAnyUnClaimedMissions();
}

}  // namespace

std::optional<std::vector<std::shared_ptr<Reward>>> CurrencyChallengePassSource::Resolve(std::string_view productId) {
    const PlayerEvents& events = PlayerData::Events();
    // An empty id must stop here: a definition without "Pr" reads as an empty string below and
    // would match it.
    if (productId.empty() || !events.IsInitialized()) return std::nullopt;
    std::vector<std::shared_ptr<Reward>> passes;
    for (const std::string& name : events.Names()) {
        try {
            if (events.GetEventType(name) != static_cast<int>(EventType::CurrencyChallenge)) continue;
            const std::optional<framework::JsonData> definition = events.GetEventData(name);
            if (!definition || definition->GetString("Pr").value_or(std::string()) != productId) continue;
            if (!RunsOrOwes(events, name)) {
                Debugger::Log("CurrencyChallengePassSource: \"" + name + "\" sells " + std::string(productId) +
                              " but neither runs nor owes rewards; it gets no pass");
                continue;
            }
            // Two challenges may name the same product; each then gets its own pass reward.
            passes.push_back(std::make_shared<CurrencyChallengePassReward>(name));
        } catch (const std::exception& error) {
            // One unreadable definition does not hide the pass of another.
            Debugger::LogWarning("CurrencyChallengePassSource: \"" + name + "\" cannot be read (" + error.what() +
                                 ")");
        }
    }
    // The result is either no value or a list with at least one pass, so a caller need not test
    // for an empty list.
    if (passes.empty()) return std::nullopt;
    return passes;
}

}  // namespace game

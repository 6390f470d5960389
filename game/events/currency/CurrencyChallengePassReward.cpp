/*
 * Hands a bought pass to the first holder of the event's state that it finds: the live event, a
 * state object made earlier, or the saved record. OnExecuted runs the grant, keeps the outcome for
 * Granted and then lets the base class finish. If no holder exists the grant throws, and neither
 * of those steps happens.
 */
#include "game/events/currency/CurrencyChallengePassReward.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "framework/core/Debugger.h"
#include "game/events/EventManager.h"
#include "game/events/GameEventDataManager.h"
#include "game/events/PlayerData.h"
#include "game/events/PlayerEvents.h"
#include "game/events/currency/CurrencyChallengeBoardGameEvent.h"
#include "game/events/currency/CurrencyChallengeEventData.h"

namespace game {

CurrencyChallengePassReward::CurrencyChallengePassReward(std::string eventName) : _eventName(std::move(eventName)) {
    Amount = 1;
}

void CurrencyChallengePassReward::OnExecuted(bool isCompleted) {
    _granted = GrantToEvent();
    framework::Debugger::Log("CurrencyChallengePassReward: \"" + _eventName + "\" " +
                             (_granted ? "has its VIP pass now" : "held its VIP pass already"));
    Reward::OnExecuted(isCompleted);
}

bool CurrencyChallengePassReward::GrantToEvent() {
    if (const EventManager* manager = EventManager::Instance()) {
        if (const EventManager::EventData* entry = manager->Find(_eventName)) {
            // An entry without an event, or with one of another type, casts to null and falls
            // through to the states below.
            if (auto live = std::dynamic_pointer_cast<CurrencyChallengeBoardGameEvent>(entry->GameEvent))
                return live->Purchase();
        }
    }
    // A state made earlier in this run is what the next creation takes; the store alone would be
    // overwritten by it.
    if (auto made = std::dynamic_pointer_cast<CurrencyChallengeEventData>(GameEventDataManager::Find(_eventName))) {
        if (made->IsVIP()) return false;
        made->SetVIP(true);
        return true;
    }
    PlayerEvents& events = PlayerData::Events();
    std::optional<framework::JsonEditableData> saved = events.GetPlayerCacheData(_eventName);
    if (!saved) throw std::runtime_error("the event \"" + _eventName + "\" has no saved state to hold its pass");
    // A record without the flag counts as not held. The flag is set on the local object, so
    // UpdatePlayerData has to hand it back under the event's name.
    if (saved->GetBoolean(CurrencyChallengeEventData::VipKey).value_or(false)) return false;
    saved->AddBoolean(CurrencyChallengeEventData::VipKey, true);
    events.UpdatePlayerData(_eventName, *saved);
    return true;
}

}  // namespace game

/*
 * Turns raw mission definitions into running missions, and won missions into paid rewards.
 * Initialize tests the definitions and keeps a mask of the playable ones, which the saved state
 * gets too; OnBegan later builds the missions that run and ties them to their saved entries.
 * Definitions, missions, mask and entries share one index, so a skipped mission leaves a gap
 * instead of moving the others. Changes go out on the event's own messenger, and StopMissions
 * undoes a begin whether the event ends, completes, is removed or is destructed.
 */
#include "game/events/currency/CurrencyChallengeBoardGameEvent.h"

#include <exception>
#include <stdexcept>

#include "engine/storage/KeyValueStore.h"
#include "framework/core/Debugger.h"
#include "game/events/currency/CurrencyChallengeEventData.h"
#include "game/events/currency/CurrencyChallengeMissionsSubscriberMessage.h"
#include "game/events/missions/BaseMission.h"
#include "game/rewards/Reward.h"
#include "game/startup/DeviceStore.h"

namespace game {
namespace {

using framework::Debugger;

// Null when the definition is no object, lacks "Rw" or holds null there. The pointer looks into
// the definition and must not outlive it.
const engine::json::Value* RewardOf(const engine::json::Value& definition) {
    if (!definition.is_object()) return nullptr;
    const auto found = definition.find("Rw");
    if (found == definition.end() || found->is_null()) return nullptr;
    return &*found;
}

}  // namespace

std::shared_ptr<BaseGameEventData> CurrencyChallengeBoardGameEvent::MakeData(const std::string& name) const {
    return std::make_shared<CurrencyChallengeEventData>(name);
}

void CurrencyChallengeBoardGameEvent::Initialize(std::string eventName,
                                                 std::shared_ptr<const EventVisualData> visualData,
                                                 EventManager* manager) {
    // The definitions are tested before GameEvent::Initialize runs, so a board with nothing to
    // play throws before the base class sets anything up.
    ReadMissions();
    int playable = 0;
    for (const bool plays : _playable) playable += plays;
    if (playable == 0) throw std::runtime_error("the currency challenge has no playable mission under \"Ms\"");
    GameEvent::Initialize(std::move(eventName), std::move(visualData), manager);
    _currencyEventData = std::dynamic_pointer_cast<CurrencyChallengeEventData>(_data);
    if (!_currencyEventData) throw std::runtime_error("the saved state of \"" + _eventName + "\" is of another kind");
    _currencyEventData->SetPlayableMissions(_playable);
}

void CurrencyChallengeBoardGameEvent::ReadMissions() {
    // Both lists get their full length up front, so a skip or an exception below leaves null and
    // false at that index. With five definitions and a broken third, _playable ends as true, true,
    // false, true, true.
    _missions.assign(_missionDefinitions.size(), nullptr);
    _playable.assign(_missionDefinitions.size(), false);
    for (std::size_t i = 0; i < _missionDefinitions.size(); ++i) {
        const engine::json::Value& definition = _missionDefinitions[i].value;
        const std::string where = "CurrencyChallengeBoardGameEvent: mission " + std::to_string(i);
        try {
            // A trial read: the mission made here is dropped and only the fact that it could be
            // made is kept. OnBegan reads the definition again for the mission that runs.
            std::shared_ptr<BaseMission> mission = BaseMission::JsonFamily().Read(definition);
            if (!mission) {
                Debugger::LogWarning(where + " is of no known kind; it is skipped");
                continue;
            }
            const engine::json::Value* reward = RewardOf(definition);
            if (!reward || !Reward::JsonFamily().Read(*reward)) {
                Debugger::LogWarning(where + " has no readable reward \"Rw\"; it is skipped");
                continue;
            }
            _playable[i] = true;
        } catch (const std::exception& error) {
            Debugger::LogWarning(where + " cannot be read (" + error.what() + "); it is skipped");
        }
    }
}

bool CurrencyChallengeBoardGameEvent::IsPlayable(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < _playable.size() && _playable[static_cast<std::size_t>(index)];
}

std::shared_ptr<Reward> CurrencyChallengeBoardGameEvent::MissionReward(int index) const {
    if (!IsPlayable(index)) return nullptr;
    const engine::json::Value* reward = RewardOf(_missionDefinitions[static_cast<std::size_t>(index)].value);
    if (!reward) return nullptr;
    std::shared_ptr<Reward> made = Reward::JsonFamily().Read(*reward);
    if (made) AddDefaultPropToReward(*made);
    return made;
}

void CurrencyChallengeBoardGameEvent::OnBegan() {
    // An ended period is only shown for its end claim: nothing may advance any more.
    if (CheckCompleted() || IsEnded()) return;
    // Must come before entries are handed out: it may grow the vector they live in, which would
    // leave earlier pointers and references dangling.
    _currencyEventData->PrepareMissionsData(MissionCount());
    StopMissions();
    for (std::size_t i = 0; i < _missionDefinitions.size(); ++i) {
        if (!_playable[i]) continue;
        framework::JsonEditableData* entry = _currencyEventData->GetMissionData(static_cast<int>(i));
        if (!entry) continue;
        std::shared_ptr<BaseMission> mission = BaseMission::JsonFamily().Read(_missionDefinitions[i].value);
        // Subscribed before Initialize, so progress reported while the mission starts up is
        // published too. One token is added per mission in index order, which StopMissions relies
        // on.
        _tokens.push_back(mission->ProgressChanged.Subscribe(
            [this](BaseMission&) { _messenger->Publish(CurrencyChallengeMissionsSubscriberMessage{}); }));
        mission->Initialize(static_cast<int>(i), *entry, _currencyEventData.get(), nullptr);
        _missions[i] = std::move(mission);
    }
}

// Tokens are stored without gaps while _missions has nulls, so the token index moves only on a
// live mission: with slots 0 and 2 live, slot 2 takes token 1. All slots are null afterwards, so a
// second call ends nothing twice.
void CurrencyChallengeBoardGameEvent::StopMissions() {
    std::size_t token = 0;
    for (std::shared_ptr<BaseMission>& mission : _missions) {
        if (!mission) continue;
        if (token < _tokens.size()) mission->ProgressChanged.Unsubscribe(_tokens[token++]);
        mission->Ended();
        mission.reset();
    }
    _tokens.clear();
}

void CurrencyChallengeBoardGameEvent::OnEnded() { StopMissions(); }

void CurrencyChallengeBoardGameEvent::Remove() { StopMissions(); }

void CurrencyChallengeBoardGameEvent::OnDestructed() {
    StopMissions();
    GameEvent::OnDestructed();
}

void CurrencyChallengeBoardGameEvent::OnCompleted() {
    StopMissions();
    GameEvent::OnCompleted();
}

void CurrencyChallengeBoardGameEvent::OnProgressChanged(int) {
    _messenger->Publish(CurrencyChallengeMissionsSubscriberMessage{});
}

bool CurrencyChallengeBoardGameEvent::ClaimReward(int index) {
    if (!_currencyEventData || !IsPlayable(index)) return false;
    if (!_currencyEventData->IsVIP()) {
        Debugger::Log("CurrencyChallengeBoardGameEvent: mission " + std::to_string(index) +
                      " stays locked until the VIP pass is bought");
        return false;
    }
    if (_currencyEventData->GetMissionState(index) != EventProgressState::Win) return false;
    std::shared_ptr<Reward> reward = MissionReward(index);
    if (!reward) return false;
    try {
        // The claim mark and the payment reach the disk together or not at all.
        engine::KeyValueStore::Transaction transaction(*DeviceStore::Shared(), engine::StoreSync::Full);
        _currencyEventData->UpdateMissionClaimed(index);
        const std::vector<int> rewards = _currencyEventData->GetRewards(BaseGameEventData::RewardsKey);
        if (static_cast<std::size_t>(index) < rewards.size())
            _currencyEventData->UpdateReward(index, EventProgressState::Claim);
        reward->Execute(false);
        // Throwing sends a refused commit to the same handler as a failed payment. The transaction
        // object is destroyed before the handler's body runs, so memory is reverted after the
        // store.
        if (!transaction.Commit()) throw std::runtime_error("the store refused to save the claim");
    } catch (const std::exception& error) {
        // The store rolled the claim back; the state in memory follows it, so the mission stays won.
        _currencyEventData->RevertMissionClaim(index);
        Debugger::LogWarning("CurrencyChallengeBoardGameEvent: the claim of mission " + std::to_string(index) +
                             " failed (" + error.what() + "); it stays claimable");
        return false;
    }
    // Reached only after the commit, so neither the index nor the progress counts a claim that was
    // rolled back.
    _claimIndex = index;
    AddProgress(1);
    return true;
}

std::vector<std::shared_ptr<Reward>> CurrencyChallengeBoardGameEvent::ClaimAndUpdateRemainingRewards() {
    std::vector<std::shared_ptr<Reward>> rewards;
    if (!_currencyEventData) return rewards;
    // Only marks and collects; the rewards go to the caller unexecuted. The index list is made
    // before the loop, so marking entries does not disturb it. A reward that cannot be made leaves
    // its mission won.
    for (const int index : _currencyEventData->GetUnclaimedMissionIndexes()) {
        std::shared_ptr<Reward> reward = MissionReward(index);
        if (!reward) continue;
        _currencyEventData->UpdateMissionClaimed(index);
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

// Returning false for a pass already held lets the buy button and the pass reward both call this
// for one purchase: the first call raises the event, the second does nothing.
bool CurrencyChallengeBoardGameEvent::Purchase() {
    if (!_currencyEventData || _currencyEventData->IsVIP()) return false;
    _currencyEventData->SetVIP(true);
    PurchaseCompleted.Raise(*this);
    _messenger->Publish(CurrencyChallengeMissionsSubscriberMessage{});
    return true;
}

}  // namespace game

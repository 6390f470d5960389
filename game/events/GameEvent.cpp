/*
 * Carries one event through its run: Initialize attaches the stored data, Begin starts the run,
 * AddProgress moves it towards completion and End closes it once it is claimed. State and progress
 * live in a data object shared by event name, while statistics and show stamps come from the
 * cache. Initialize must come first, since Begin, End and AddProgress use these pointers
 * unchecked.
 */
#include "game/events/GameEvent.h"

#include "framework/serialization/CacheSystem.h"
#include "game/events/BaseGameEventData.h"
#include "game/events/EventStatisticData.h"
#include "game/events/EventTypeDataJsonConverter.h"
#include "game/events/EventsShowData.h"
#include "game/events/GameEventDataManager.h"
#include "game/events/PlayerData.h"
#include "game/player/User.h"
#include "game/rewards/Reward.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace game {

const engine::json::Family<GameEvent>& GameEvent::JsonFamily() { return EventTypeDataJsonConverter::Family(); }

// The default state object; a kind with state of its own overrides this.
std::shared_ptr<BaseGameEventData> GameEvent::MakeData(const std::string& name) const {
    return std::make_shared<GameEventData>(name);
}

void GameEvent::Initialize(std::string eventName, std::shared_ptr<const EventVisualData> visualData,
                           EventManager* manager) {
    _eventName = std::move(eventName);
    _visualData = std::move(visualData);
    _manager = manager;
    _showedData = framework::CacheSystem::Read<EventsShowData>();
    _statisticData = framework::CacheSystem::Read<EventStatisticData>();
    _isInitialized = true;
    // Needs _eventName to be set already, because the lookup uses the name as its key and passes
    // it to MakeData.
    _data = GameEventDataManager::Get(*this);
}

std::optional<GameEventPeriod> GameEvent::GetPeriod() const { return PlayerData::Events().GetEventPeriod(_eventName); }

void GameEvent::OnCompleted() {
    AnalyticsParameters props = GetDefaultProps(-1);
    // AddProgress raises the count before it calls this, so the number sent includes the current
    // completion.
    props["complete_count"] = _statisticData->GetStatisticData(static_cast<int>(Type())).Ec;
    AddEventCompletedAnalyticProps(props);
    AnalyticsManager::OnGameEventCompleted(props);
    Completed.Raise(*this);
}

bool GameEvent::CanShowed() { return _showedData->CanShowed(_eventName, ShowDataDelay()); }

// A claim is needed in both cases; an ended or completed run alone does not pass.
bool GameEvent::CheckCompleted() const { return IsClaimed() && (IsEnded() || IsCompleted()); }

bool GameEvent::IsEligibleForNotifs(bool isDailyGame) const {
    if (_data->IsEnded() || _data->IsCompleted()) return false;
    // The window is checked against the clock as well, so a run whose data is not yet marked ended
    // is still refused once its period is over.
    std::optional<GameEventPeriod> period = GetPeriod();
    if (!period || period->GetState() != GameEventState::Start) return false;
    return !isDailyGame || IsActiveOnDailyGames();
}

bool GameEvent::IsEligibleForProgressUpdate() const { return State() == GameEventState::Start; }

void GameEvent::OnEventStateTurnToStart() {
    const int type = static_cast<int>(Type());
    // Counted before the properties are built, so the first start of a kind sends 1, not 0.
    _statisticData->UpdateStartCount(type, 1);
    AnalyticsParameters props = GetDefaultProps(0);
    props["event_count"] = _statisticData->GetStatisticData(type).Es;
    AddEventStartedAnalyticProps(props);
    AnalyticsManager::OnGameEventStarted(props);
    _data->UpdateEventStartState();
}

void GameEvent::Begin() {
    SetState(GameEventState::Start);
    _isRunning = true;
    // A finished and claimed run still gets the Start state and the running flag, but skips
    // OnBegan and the start report.
    if (_data->IsCompleted() && _data->IsClaimed()) return;
    OnBegan();
    // Guards the statistics and the report, so beginning a run already marked as started does not
    // count it again.
    if (!_data->IsEventStarted()) OnEventStateTurnToStart();
}

void GameEvent::End() {
    // An unclaimed event keeps its state and stays running, so End can be called again after the
    // claim.
    if (!_data->IsClaimed()) return;
    SetState(GameEventState::End);
    _isRunning = false;
    AnalyticsParameters props = GetDefaultProps(-1);
    AddEventEndedAnalyticProps(props);
    AnalyticsManager::OnGameEventEnded(props);
    OnEnded();
    // Drops the show stamp, so the next run under this name may open its page on its first check.
    RemoveShowed();
}

// Unlike End, this neither sets a state nor sends a report itself.
void GameEvent::Destruct() {
    _isRunning = false;
    OnDestructed();
}

void GameEvent::OnDestructed() { _visualData.reset(); }

void GameEvent::AddProgress(int value) {
    if (!IsEligibleForProgressUpdate()) return;
    _data->SetProgress(_data->Progress() + value);
    // Runs after the new total is stored and before the completion check, so a change the kind
    // makes to its data here counts in that check.
    OnProgressChanged(value);
    if (CheckCompleted()) {
        _statisticData->UpdateCompleteCount(static_cast<int>(Type()), 1);
        OnCompleted();
    }
}

GameEventState GameEvent::State() const { return _data->State(); }
void GameEvent::SetState(GameEventState state) { _data->SetState(state); }
bool GameEvent::IsCompleted() const { return _data->IsCompleted(); }
bool GameEvent::IsClaimed() const { return _data->IsClaimed(); }
bool GameEvent::IsEnded() const { return _data->IsEnded(); }

void GameEvent::RemoveShowed() {
    // The pointer is null until Initialize has run.
    if (_showedData) _showedData->Remove(_eventName);
}

AnalyticsParameters GameEvent::GetDefaultProps(int levelOffset) const {
    AnalyticsParameters props = AnalyticsParameters::object();
    props["event_name"] = _eventName;
    props["event_id"] = Asset();
    // With an offset of -1, a player at level 12 is reported at level 11.
    props["level"] = User::GetLevel() + levelOffset;
    return props;
}

void GameEvent::AddDefaultPropToReward(Reward& reward) const {
    reward.Reason = _eventName;
    AnalyticsParameters& props = reward.Props();
    // Held in a local: iterating the items of a temporary reads freed memory.
    const AnalyticsParameters defaults = GetDefaultProps(-1);
    // Overwrites values the reward already has under these keys and leaves its other properties
    // alone.
    for (const auto& [key, value] : defaults.items()) props[key] = value;
}

}  // namespace game

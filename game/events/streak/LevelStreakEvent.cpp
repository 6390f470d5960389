/*
 * Runs an event made of stages, each won by a number of level wins in a row. A win raises the
 * saved streak, and reaching the cached target marks the stage's reward as won and moves on to the
 * next stage. The reward is then paid by ClaimReward, or handed out unexecuted by
 * ClaimAndUpdateRemainingRewards. Initialize has to succeed first, since the other methods use the
 * typed state without checking it, and OnBegan prepares the reward states and the cached stage.
 */
#include "game/events/streak/LevelStreakEvent.h"

#include <optional>
#include <stdexcept>

#include "engine/storage/KeyValueStore.h"
#include "framework/core/Debugger.h"
#include "game/events/EventManager.h"
#include "game/events/EventProgressCalculator.h"
#include "game/events/commands/GameEventQueueCommand.h"
#include "game/events/streak/LevelStreakEventData.h"
#include "game/events/streak/LevelStreakEventRewardsSubscriberMessage.h"
#include "game/events/streak/LevelStreakReward.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/startup/DeviceStore.h"

namespace game {
namespace {

std::string Text(int value) { return std::to_string(value); }

}  // namespace

std::shared_ptr<BaseGameEventData> LevelStreakEvent::MakeData(const std::string& name) const {
    return std::make_shared<LevelStreakEventData>(name);
}

void LevelStreakEvent::Initialize(std::string eventName, std::shared_ptr<const EventVisualData> visualData,
                                  EventManager* manager) {
    // Checked before the saved state is touched: a broken definition leaves it as it was.
    Validate();
    GameEvent::Initialize(std::move(eventName), std::move(visualData), manager);
    // Shares ownership of the object in _data, so changes made through either pointer are seen
    // through both.
    _levelStreakEventData = std::dynamic_pointer_cast<LevelStreakEventData>(_data);
    if (!_levelStreakEventData) throw std::runtime_error("the saved state is not a level streak state");
}

// The claim methods dereference a stage's reward without a null check and rely on this having
// passed. Messages number stages from 1, so index 0 is reported as "stage 1".
void LevelStreakEvent::Validate() const {
    const auto reject = [](const std::string& rule) { throw std::runtime_error("level streak: " + rule); };
    if (_progressSteps.empty()) reject("\"Ms\" has no stages");
    for (std::size_t i = 0; i < _progressSteps.size(); ++i) {
        const std::string stage = "stage " + Text(static_cast<int>(i) + 1);
        if (_progressSteps[i].Count() < 1) reject(stage + " needs fewer than one win (\"Co\")");
        if (!_progressSteps[i].GetReward()) reject(stage + " has no reward (\"Rw\")");
    }
}

void LevelStreakEvent::OnBegan() {
    // Has to come before any stage is won: CompleteStage in the state skips the Win mark when
    // there is no entry for the stage.
    _levelStreakEventData->PrepareRewardStates(static_cast<int>(_progressSteps.size()));
    UpdateCurrentProgressState();
    if (!_manager || !_data->IsEventStarted()) return;
    // A won stage still waiting for its reward queues the page again, but only while the event has
    // not ended.
    if (CanShowed() || (FirstUnclaimedStage() >= 0 && !IsEnded())) {
        QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*_manager, shared_from_this(), true, 0), 0);
    }
}

void LevelStreakEvent::OnEventStateTurnToStart() {
    GameEvent::OnEventStateTurnToStart();
    SendStageAnalytics("stage_started", _currentIndex, 0);
}

// The index and target are cached copies derived from the total progress, so this must run again
// after progress crosses into another stage.
void LevelStreakEvent::UpdateCurrentProgressState() {
    const ProgressValue value = EventProgressCalculator::CalculateClamped(_data->Progress(), _progressSteps);
    _currentIndex = value.Index;
    _currentTarget = value.Max;
}

int LevelStreakEvent::StageCount(int index) const {
    if (index < 0 || index >= static_cast<int>(_progressSteps.size())) return 0;
    return _progressSteps[static_cast<std::size_t>(index)].Count();
}

int LevelStreakEvent::GetCurrentStageStepCount() const { return StageCount(_currentIndex); }

std::shared_ptr<Reward> LevelStreakEvent::GetCurrentReward() const {
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_progressSteps.size())) return nullptr;
    return _progressSteps[static_cast<std::size_t>(_currentIndex)].GetReward();
}

// The target is the cached one, so the answer holds for the stage last set by
// UpdateCurrentProgressState.
bool LevelStreakEvent::IsStageCompleted() const { return _levelStreakEventData->StepProgress() >= _currentTarget; }

bool LevelStreakEvent::IsStageProgressImproved() const {
    // Strictly greater: equalling the best streak is no improvement and earns no progress.
    return _levelStreakEventData->StepProgress() > _levelStreakEventData->CurrentStepMax();
}

int LevelStreakEvent::FirstUnclaimedStage() const { return _data->GetNextIndex(EventProgressState::Win); }

// A completed event stays open only while some won stage is unpaid.
bool LevelStreakEvent::CanOpenActivePopup() const {
    if (IsEnded()) return false;
    if (IsCompleted()) return FirstUnclaimedStage() >= 0;
    return true;
}

// Progress rises only when a stage's best streak is beaten, so replayed wins are not counted
// twice. With a target of 3, two wins add 2 and set the best to 2. After a failure the next two
// wins add nothing, and the third completes the stage and adds the last 1. A stage begun with no
// best streak thus yields exactly 3, however many tries it takes.
void LevelStreakEvent::OnLevelSucceded() {
    LevelStreakEventData& data = *_levelStreakEventData;
    data.SetStepProgress(data.StepProgress() + 1);
    if (IsStageCompleted()) {
        CompleteStage();
    } else if (IsStageProgressImproved()) {
        data.SetCurrentStepMax(data.StepProgress());
        AddProgress(1);
    }
}

void LevelStreakEvent::CompleteStage() {
    // The player's level is already the next one: the level just won is one below.
    SendStageAnalytics("stage_completed", _currentIndex, -1);
    // Marks the reward and clears the streak, best and failed-try mark before the next stage is
    // announced, so that its "stage_started" carries "first_start".
    _levelStreakEventData->CompleteStage(_currentIndex);
    AddProgress(1);
    // Has to follow AddProgress, because the new index is worked out from the raised total.
    UpdateCurrentProgressState();
    if (_currentIndex < static_cast<int>(_progressSteps.size()) && !IsCompleted())
        SendStageAnalytics("stage_started", _currentIndex, 0);
    if (!_manager) return;
    // Behind the event pages already waiting at the head of layer 0.
    QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*_manager, shared_from_this(), true, 0),
                              EventManager::GetGameEventInsertIndex());
}

void LevelStreakEvent::OnLevelQuit() {
    LevelStreakEventData& data = *_levelStreakEventData;
    // With no streak to lose, only the failed try is recorded and no analytics are sent.
    if (data.StepProgress() <= 0) {
        data.OnFailedTry();
        return;
    }
    SendStageAnalytics("stage_failed", _currentIndex, 0);
    // Sits between the two reports on purpose: it clears the first-try mark, so the following
    // "stage_started" gives "restarts" as its reason.
    data.OnFailedTry();
    SendStageAnalytics("stage_started", _currentIndex, 0);
}

void LevelStreakEvent::SendStageAnalytics(const std::string& name, int stageIndex, int levelOffset) const {
    AnalyticsParameters props = GetDefaultProps(levelOffset);
    props["stage_no"] = stageIndex + 1;
    props["total_step"] = StageCount(stageIndex);
    if (name == "stage_started") props["reason"] = _levelStreakEventData->IsFirstTry() ? "first_start" : "restarts";
    AnalyticsManager::CustomEvent(name, props);
}

void LevelStreakEvent::AddEventEndedAnalyticProps(AnalyticsParameters& props) {
    // Completing a stage resets the streak to 0, so a finished event reports the stage's full
    // count as its step instead of the saved streak.
    if (IsCompleted()) {
        const ProgressValue value = EventProgressCalculator::CalculateClamped(_data->Progress(), _progressSteps);
        const int count = StageCount(value.Index);
        props["total_step"] = count;
        props["step_no"] = count;
        props["stage_no"] = value.Index + 1;
        return;
    }
    // Refreshes the cached index, which the next lines read.
    UpdateCurrentProgressState();
    props["total_step"] = GetCurrentStageStepCount();
    props["step_no"] = _levelStreakEventData->StepProgress();
    props["stage_no"] = _currentIndex + 1;
}

// Place holds the stage number counted from 1, as text: index 0 gives "1".
void LevelStreakEvent::AddPropToRewards(int index, Reward& reward) const {
    AddDefaultPropToReward(reward);
    reward.Place = Text(index + 1);
}

bool LevelStreakEvent::ClaimReward(int index) {
    const std::vector<int> states = _data->GetRewards(BaseGameEventData::RewardsKey);
    // The states come from saved data and the stages from the definition, so the index is checked
    // against both lengths. Only a stage in the Win state passes, which also stops a second claim.
    if (index < 0 || index >= static_cast<int>(states.size()) || index >= static_cast<int>(_progressSteps.size()) ||
        states[static_cast<std::size_t>(index)] != static_cast<int>(EventProgressState::Win)) {
        framework::Debugger::LogWarning("LevelStreakEvent: stage " + Text(index + 1) + " of \"" + _eventName +
                                        "\" has no reward waiting");
        return false;
    }
    const std::shared_ptr<Reward>& reward = _progressSteps[static_cast<std::size_t>(index)].GetReward();
    User* record = UserManager::Record();
    // Copies of the user record and the event state are taken before the grant changes them. The
    // catch block puts them back, since both also live in memory. Without a record there is
    // nothing to restore.
    const std::optional<User> userBefore = record ? std::optional<User>(*record) : std::nullopt;
    const std::string stateBefore = _data->PlayerEventData().JSON();
    try {
        // Joins an outer transaction where there is one, so the mark lands with the grant.
        engine::KeyValueStore::Transaction transaction(*DeviceStore::Shared());
        AddPropToRewards(index, *reward);
        reward->Execute(false);
        _data->UpdateReward(index, EventProgressState::Claim);
        // A refused commit is turned into an exception so that it takes the same restore path as a
        // failed grant.
        if (!transaction.Commit()) throw std::runtime_error("the store refused to save it");
    } catch (const std::exception& error) {
        // Assigns into the existing record rather than replacing it, so pointers to it stay valid.
        // The transaction has already been destroyed by the time this handler runs.
        if (record && userBefore) *record = *userBefore;
        _data->SetPlayerEventData(framework::JsonEditableData(stateBefore));
        _data->UpdateData();
        framework::Debugger::LogWarning("LevelStreakEvent: the reward of stage " + Text(index + 1) + " of \"" +
                                        _eventName + "\" was not granted (" + error.what() + "); it stays owed");
        return false;
    }
    // Published only after the commit, so listeners are not told of a grant that was undone.
    _messenger->Publish(LevelStreakEventRewardsSubscriberMessage{});
    return true;
}

std::vector<std::shared_ptr<Reward>> LevelStreakEvent::ClaimAndUpdateRemainingRewards() {
    engine::KeyValueStore::Transaction transaction(*DeviceStore::Shared());
    std::vector<std::shared_ptr<Reward>> owed;
    const std::vector<int> states = _data->GetRewards(BaseGameEventData::RewardsKey);
    // Stops at the shorter of the two lists, so saved states that do not match the number of
    // stages cannot index past either.
    for (std::size_t i = 0; i < states.size() && i < _progressSteps.size(); ++i) {
        if (states[i] != static_cast<int>(EventProgressState::Win)) continue;
        const std::shared_ptr<Reward>& reward = _progressSteps[i].GetReward();
        AddPropToRewards(static_cast<int>(i), *reward);
        _data->UpdateReward(static_cast<int>(i), EventProgressState::Claim);
        owed.push_back(reward);
    }
    // Throwing here keeps the rewards from reaching the caller when their marks could not be
    // saved.
    if (!transaction.Commit()) throw std::runtime_error("the store refused to save the granted marks");
    return owed;
}

// A weak pointer lets the reward name its event without keeping it alive.
std::weak_ptr<const LevelStreakEvent> LevelStreakEvent::WeakSelf() const {
    return std::static_pointer_cast<const LevelStreakEvent>(weak_from_this().lock());
}

std::vector<std::shared_ptr<Reward>> LevelStreakEvent::GetLoseableRewards() {
    const int streak = _levelStreakEventData->StepProgress();
    // At a streak of 0 there is nothing to lose, so the list is empty.
    if (streak <= 0) return {};
    return {std::make_shared<LevelStreakReward>(streak, _currentTarget, WeakSelf())};
}

std::vector<std::shared_ptr<Reward>> LevelStreakEvent::GetGainedRewards() {
    const int streak = _levelStreakEventData->StepProgress();
    // A running streak is shown against its target: 2 wins of 3 give "2/3". After the third win
    // the streak is back at 0, and the lines below show "3/3" from the won stage.
    if (streak > 0) return {std::make_shared<LevelStreakReward>(streak, _currentTarget, WeakSelf())};
    // The win just completed a stage: it shows that stage in full.
    const int won = FirstUnclaimedStage();
    if (won < 0) return {};
    const int count = StageCount(won);
    return {std::make_shared<LevelStreakReward>(count, count, WeakSelf())};
}

}  // namespace game

/*
 * Runs an event in which words of a level carry tokens that add up to rewarded steps.
 * OnLevelCreated places the tokens in _loseableRewards, and only OnLevelSucceded banks them as
 * progress. OnProgressChanged then checks the saved total against the steps, marks those reached
 * as won and reports them. The progress calculator works beside the saved data, so it is rebuilt
 * when the event is initialized and when a run begins. Won rewards are paid by
 * ClaimRemainingRewards, or handed to the caller by ClaimAndUpdateRemainingRewards.
 */
#include "game/events/wordpoints/WordPointEvent.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "engine/storage/KeyValueStore.h"
#include "framework/core/Debugger.h"
#include "game/events/EventManager.h"
#include "game/events/commands/GameEventQueueCommand.h"
#include "game/events/missions/EventPointsPublisher.h"
#include "game/events/wordpoints/WordPointEventData.h"
#include "game/events/wordpoints/WordPointEventRewardsSubscriberMessage.h"
#include "game/events/wordpoints/WordRewardAssigner.h"
#include "game/events/wordpoints/WordSelector.h"
#include "game/level/LevelManager.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/queue/RewardQueueCommand.h"
#include "game/rewards/Reward.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/startup/DeviceStore.h"

namespace game {
namespace {

std::string Text(int value) { return std::to_string(value); }

}  // namespace

std::shared_ptr<BaseGameEventData> WordPointEvent::MakeData(const std::string& name) const {
    return std::make_shared<WordPointEventData>(name);
}

void WordPointEvent::Initialize(std::string eventName, std::shared_ptr<const EventVisualData> visualData,
                                EventManager* manager) {
    // Checked first, so a bad step list throws before the base class sets anything up.
    Validate();
    GameEvent::Initialize(std::move(eventName), std::move(visualData), manager);
    _wordPointData = std::dynamic_pointer_cast<WordPointEventData>(_data);
    if (!_wordPointData) throw std::runtime_error("the saved state is not a word points state");
    // Only a saved list of another length is fixed here; a fresh one is made when the run begins.
    if (!_wordPointData->GetRewards(BaseGameEventData::RewardsKey).empty())
        _wordPointData->PrepareRewardStates(_steps);
    _wordPointData->Repair(_steps);
    // Comes last, so the calculator starts from whatever progress the repair leaves.
    RebuildCalculator();
}

// Throws on an empty list, a step without tokens or a step without a reward, which lets the other
// methods use the steps unchecked. Messages count from one, so index 0 is reported as step 1.
void WordPointEvent::Validate() const {
    if (_steps.empty()) throw std::runtime_error("word points: \"Ms\" has no steps");
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        const std::string step = "word points: step " + Text(static_cast<int>(i) + 1);
        if (_steps[i].Count() < 1) throw std::runtime_error(step + " needs fewer than one token");
        if (!_steps[i].GetReward()) throw std::runtime_error(step + " pays no reward");
    }
}

void WordPointEvent::RebuildCalculator() {
    _progressCalculator.emplace(_steps, _wordPointData->Progress(), GetTotalNeededWordCount());
}

void WordPointEvent::OnBegan() {
    _wordPointData->PrepareRewardStates(_steps);
    RebuildCalculator();
    if (!_manager || !_wordPointData->IsEventStarted()) return;
    if (CanShowed() || (_wordPointData->AreThereUnclaimedRewards() && !IsEnded()))
        QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*_manager, shared_from_this(), true, 0), 0);
}

GameEvent::ProgressValue WordPointEvent::CurrentProgress() const {
    return _progressCalculator ? _progressCalculator->Current() : ProgressValue{};
}

// Gives the first step until the calculator exists; Validate makes sure there is one. The
// reference points into _steps.
const ProgressStep& WordPointEvent::GetCurrentStep() const {
    const int index = _progressCalculator ? _progressCalculator->GetClampedIndex() : 0;
    return _steps.at(static_cast<std::size_t>(index));
}

// Each count is the step's own share, not a running total: steps of 5, 10 and 20 tokens need 35 in
// all.
int WordPointEvent::GetTotalNeededWordCount() const {
    int total = 0;
    for (const ProgressStep& step : _steps) total += step.Count();
    return total;
}

bool WordPointEvent::CanOpenActivePopup() const {
    if (IsEnded()) return false;
    if (IsCompleted()) return _wordPointData->AreThereUnclaimedRewards();
    return true;
}

void WordPointEvent::OnLevelCreated(const LevelCreatedData& data) {
    const std::vector<std::string> words = WordSelector::SelectDeterministicWords(data.Level).first;
    if (!words.empty()) {
        std::string named;
        for (const std::string& word : words) named += (named.empty() ? "\"" : ", \"") + word + "\"";
        framework::Debugger::Log("WordPointEvent: tokens on " + named);
    }
    WordRewardAssigner::Assign(words, data.Words, _loseableRewards);
}

// The last collected list is replaced even by an empty one, so a level without tokens clears it.
// Each reward's amount is banked separately: amounts of 3 and 2 make two AddProgress calls. With
// an insert index of 2, the flight goes in at 2 and the page at 3, so the tokens fly before the
// page opens.
void WordPointEvent::OnLevelSucceded() {
    std::vector<std::shared_ptr<Reward>> merged = _loseableRewards.GetAll();
    _lastCollectedRewards = merged;
    if (merged.empty()) return;
    // The flight behind the event pages waiting at the head of the queue, this page right after it.
    const int index = EventManager::GetGameEventInsertIndex();
    QueueCommandExecutor::Add(std::make_shared<RewardQueueCommand>(merged, 0), index);
    for (const std::shared_ptr<Reward>& reward : merged) AddProgress(reward->Amount);
    _loseableRewards.Clear();
    if (_progressCalculator && _progressCalculator->ProgressChanged() && _manager) {
        // Cleared once the page is queued, or the next won level would queue it again for the same
        // change.
        _progressCalculator->ClearProgressChanged();
        QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*_manager, shared_from_this(), true, 0),
                                  index + 1);
    }
}

void WordPointEvent::OnProgressChanged(int amount) {
    // Missions of other events count every banked token, also inside a step.
    EventPointsPublisher::Publish(EventPointsEarned{EventType::WordPoint, amount, "", "", ""});
    if (!_progressCalculator || !_progressCalculator->Update(_wordPointData->Progress())) return;
    _messenger->Publish(WordPointEventRewardsSubscriberMessage{});
    // One gain can pass several steps, and each gets its own analytics event: reached indexes 0
    // and 1 are sent as step_no 1 and 2.
    const std::vector<int> reached = _wordPointData->SetWinRewards(_progressCalculator->Current().Index, _steps);
    for (const int index : reached) {
        AnalyticsParameters props = GetDefaultProps(-1);
        props["step_no"] = index + 1;
        props["total_step"] = static_cast<int>(_steps.size());
        props["total_step_token"] = _steps[static_cast<std::size_t>(index)].Count();
        props["total_token"] = GetTotalNeededWordCount();
        AnalyticsManager::OnGameEventStepCompleted(props);
    }
}

void WordPointEvent::AddPropToRewards(int index, Reward& reward) const {
    AddDefaultPropToReward(reward);
    reward.Place = Text(index + 1);
}

// Every waiting step is tried on its own, so a failing reward does not keep the later ones from
// being granted. The message goes out once at the end, whatever the outcome.
void WordPointEvent::ClaimRemainingRewards() {
    const std::shared_ptr<engine::KeyValueStore> store = DeviceStore::Shared();
    // A copy: claiming removes the granted entries.
    const std::map<int, std::shared_ptr<Reward>> waiting = _wordPointData->UnclaimedRewards();
    for (const auto& [index, reward] : waiting) {
        // Grant and mark land together or not at all, joining an outer transaction when one is open.
        std::optional<engine::KeyValueStore::Transaction> transaction;
        if (store) transaction.emplace(*store);
        User* record = UserManager::Record();
        const std::optional<User> before = record ? std::optional<User>(*record) : std::nullopt;
        try {
            AddPropToRewards(index, *reward);
            reward->Execute(false);
            _wordPointData->ClaimReward(index);
            if (transaction && !transaction->Commit()) throw std::runtime_error("the store refused to save it");
        } catch (const std::exception& error) {
            // Dropping the transaction does not undo changes to the record in memory, so its
            // earlier values are copied back.
            if (record && before) *record = *before;
            // Dropped before the mark is put back, so that nothing RestoreUnclaimed does falls
            // inside the failed transaction. The handler can reach it only because it is declared
            // outside the try block.
            transaction.reset();
            _wordPointData->RestoreUnclaimed(index, reward);
            framework::Debugger::LogWarning("WordPointEvent: the reward of step " + Text(index + 1) + " of \"" +
                                            _eventName + "\" failed (" + error.what() + "); it stays unclaimed");
        }
    }
    _messenger->Publish(WordPointEventRewardsSubscriberMessage{});
}

// Collects the rewards of steps in the Win state and grants nothing; the event page executes the
// returned list. States and steps match by index, so with the first and third of three steps won,
// the list holds the rewards of steps 1 and 3. The double bound covers lists of unequal length.
std::vector<std::shared_ptr<Reward>> WordPointEvent::ClaimAndUpdateRemainingRewards() {
    std::vector<std::shared_ptr<Reward>> rewards;
    const std::vector<int> states = _wordPointData->GetRewards(BaseGameEventData::RewardsKey);
    for (std::size_t i = 0; i < states.size() && i < _steps.size(); ++i) {
        if (states[i] == static_cast<int>(EventProgressState::Win)) rewards.push_back(_steps[i].GetReward());
    }
    return rewards;
}

void WordPointEvent::AddEventStartedAnalyticProps(AnalyticsParameters& props) {
    props["total_step"] = static_cast<int>(_steps.size());
    props["total_token"] = GetTotalNeededWordCount();
}

// Without data or a calculator this still works, reporting zero earned tokens and the index of a
// default progress value.
void WordPointEvent::AddEventEndedAnalyticProps(AnalyticsParameters& props) {
    props["total_token_earned"] = _wordPointData ? _wordPointData->Progress() : 0;
    props["total_step"] = static_cast<int>(_steps.size());
    props["total_token"] = GetTotalNeededWordCount();
    props["step_no"] = CurrentProgress().Index;
}

void WordPointEvent::AddEventCompletedAnalyticProps(AnalyticsParameters& props) {
    props["total_step"] = static_cast<int>(_steps.size());
    props["total_token"] = GetTotalNeededWordCount();
}

}  // namespace game

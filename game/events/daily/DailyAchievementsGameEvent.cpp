/*
 * Runs a seven-day mission event from its JSON definition through to its payouts. Initialize
 * checks the definition, OnBegan ties live missions to their saved entries, and the mission
 * callbacks send analytics and queue the event page. A claim runs through Guarded, which undoes
 * the player record and event state when the grant throws. Collecting the claim's popup leads to
 * PopupContinue, which checks for completion and then pays the bar rewards and chest reached so
 * far. Live missions sit in one flat list across all days, so a mission's day and position come
 * from dividing its index by the missions per day.
 */
#include "game/events/daily/DailyAchievementsGameEvent.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/storage/KeyValueStore.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/clock/TimerController.h"
#include "game/events/EventManager.h"
#include "game/events/EventStatisticData.h"
#include "game/events/commands/GameEventQueueCommand.h"
#include "game/events/daily/DailyAchievementRewardsSubscriberMessage.h"
#include "game/events/daily/DailyAchievementsEventData.h"
#include "game/events/daily/DailyAchievementsPointsReward.h"
#include "game/events/missions/BaseMission.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/popups/PopupService.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/Reward.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/startup/DeviceStore.h"

namespace game {
namespace {

using engine::json::Value;

std::string Text(int value) { return std::to_string(value); }

}  // namespace

// Initialize casts _data to this same type and throws when it holds anything else, so the two must
// change together.
std::shared_ptr<BaseGameEventData> DailyAchievementsGameEvent::MakeData(const std::string& name) const {
    return std::make_shared<DailyAchievementsEventData>(name);
}

void DailyAchievementsGameEvent::Initialize(std::string eventName, std::shared_ptr<const EventVisualData> visualData,
                                            EventManager* manager) {
    GameEvent::Initialize(std::move(eventName), std::move(visualData), manager);
    // Read after the base call, because _data belongs to the base. The cast gives null both for a
    // missing state and for one of another type, so a single check covers both.
    _typedData = std::dynamic_pointer_cast<DailyAchievementsEventData>(_data);
    if (!_typedData) throw std::runtime_error("the saved state is not a daily achievements state");
    Validate();
}

// reject throws, so each check may rely on the ones before it: Rws[j] is read only once Rws is
// known to be an array at least as long as Ms.
void DailyAchievementsGameEvent::Validate() const {
    // Every rule below is one the day, points and claim logic indexes by.
    const auto reject = [](const std::string& rule) { throw std::runtime_error("daily achievements: " + rule); };
    if (_steps.size() != DayCount) reject("\"Progress\" has " + Text(static_cast<int>(_steps.size())) + " days, not 7");
    std::optional<std::size_t> perDay;
    for (std::size_t d = 0; d < _steps.size(); ++d) {
        const Step& step = _steps[d];
        const std::string day = "day " + Text(static_cast<int>(d) + 1);
        if (!step.Ms.is_array() || !step.Rws.is_array()) reject(day + " has no \"Ms\" or \"Rws\" list");
        // Day 1 sets the number and the other days must match it. MissionsPerDay divides the flat
        // list evenly, so with days of 3, 4 and 2 missions an index would resolve to the wrong
        // day.
        if (perDay && *perDay != step.Ms.size()) reject(day + " has another number of missions than day 1");
        perDay = step.Ms.size();
        if (step.Rws.size() < step.Ms.size()) reject(day + " has fewer reward lists than missions");
        for (std::size_t j = 0; j < step.Ms.size(); ++j) {
            const std::string mission = day + " mission " + Text(static_cast<int>(j) + 1);
            try {
                // A null result and a JsonError are both refusals. The runtime_error thrown by
                // reject is not a JsonError, so it passes the catch below with its own text.
                if (!BaseMission::JsonFamily().Read(step.Ms[j])) reject(mission + " names no mission kind");
            } catch (const engine::JsonError& error) {
                reject(mission + " cannot be read (" + error.what() + ")");
            }
            const Value& rewards = step.Rws[j];
            if (!rewards.is_array() || rewards.empty() || rewards.size() > 2)
                reject(mission + " needs one or two rewards");
        }
    }
    // All days have equal counts by now, so looking at the last one is enough. Zero would leave
    // nothing to divide an index by.
    if (perDay && *perDay == 0) reject("the days have no missions");
    if (std::optional<GameEventPeriod> period = GetPeriod()) {
        const double days = (period->EndTime() - period->StartTime()).TotalDays();
        // The cast drops the fraction: a period of 7.9 days passes as 7, one of 6.9 days is
        // refused as 6. An event without a period skips this check.
        if (static_cast<int>(days) != DayCount) reject("the period lasts " + Text(static_cast<int>(days)) + " days, not 7");
    }
    if (Max < 1) reject("\"Max\" is below 1");
    int previous = 0;
    for (std::size_t i = 0; i < _progressRewards.size(); ++i) {
        const int count = _progressRewards[i].Co;
        const std::string which = "progress reward " + Text(static_cast<int>(i) + 1);
        if (count <= 0) reject(which + " has a count that is not positive");
        // Counts must rise strictly and stay below Max, where the chest sits. With Max 100, the
        // counts 20, 50, 99 pass, while 20, 20 or a last count of 100 is refused.
        if (count >= Max) reject(which + " has a count not below \"Max\"");
        if (count <= previous) reject(which + " has a count not above the one before");
        previous = count;
    }
}

// Prepares missions, then bar reward states, then the token total, and only then considers showing
// the page, since the unclaimed check reads the prepared states. The total restarts from zero, so
// a second begin does not double it.
void DailyAchievementsGameEvent::OnBegan() {
    if (_typedData->IsEnded()) return;
    InitializeMissions();
    _typedData->PrepareProgressRewardsData(static_cast<int>(_progressRewards.size()));
    _totalCollectableToken = 0;
    for (int d = 0; d < DayCount; ++d) _totalCollectableToken += GetTotalDayToken(d);
    if (!_manager || !_typedData->IsEventStarted()) return;
    // A bar reward or chest that was reached but not claimed also brings up the page while the
    // event runs, even when CanShowed says no.
    if (CanShowed() || (AreThereUnclaimedRewardsOnProgress() && !IsEnded())) {
        QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*_manager, shared_from_this(), true, 0), 0);
    }
}

// Builds the live missions of all days at once, open or not, so progress on later days counts from
// the start. Old missions are released first; otherwise a repeated call would leave each one
// subscribed twice.
void DailyAchievementsGameEvent::InitializeMissions() {
    UnRegisterMissions();
    int days = DayCount;
    if (std::optional<GameEventPeriod> period = GetPeriod())
        days = static_cast<int>((period->EndTime() - period->StartTime()).TotalDays());
    std::vector<std::shared_ptr<BaseMission>> all;
    for (int d = 0; d < days && d < static_cast<int>(_steps.size()); ++d) {
        for (auto& mission : GetMissionsOfDay(d)) all.push_back(std::move(mission));
    }
    // The saved list is sized before the reference to it is taken. Entry i belongs to mission i of
    // the flat list, so reordering missions in the definition would pair them with another
    // mission's saved progress.
    _typedData->PrepareMissionsData(static_cast<int>(all.size()));
    std::vector<framework::JsonEditableData>& entries = _typedData->Missions();
    for (std::size_t i = 0; i < all.size() && i < entries.size(); ++i) {
        const std::shared_ptr<BaseMission>& mission = all[i];
        if (!mission) continue;
        // Both handlers are attached before Initialize, so anything the mission raises while
        // taking up its saved entry is heard. They capture this without owning it, while missions
        // are shared and may outlive the event, so UnRegisterMissions must run before the event
        // goes away.
        const engine::EventToken progress =
            mission->ProgressChanged.Subscribe([this](BaseMission& m) { MissionOnProgressChanged(m); });
        const engine::EventToken completed =
            mission->Completed.Subscribe([this](BaseMission& m) { MissionOnCompleted(m); });
        // The index is the place across all days: with 3 missions a day, the second mission of the
        // third day gets 2 * 3 + 1 = 7. MissionOnCompleted reverses this sum.
        mission->Initialize(static_cast<int>(i), entries[i], _typedData.get(), nullptr);
        _missions.push_back(mission);
        // Kept in step with _missions: the tokens at position i are the ones UnRegisterMissions
        // uses for mission i.
        _missionTokens.emplace_back(progress, completed);
    }
}

// Unsubscribes before calling Ended, so nothing a mission raises while ending comes back into this
// event. Clearing both lists makes further calls harmless, which matters because the end,
// completion, removal and destruction paths all call it.
void DailyAchievementsGameEvent::UnRegisterMissions() {
    for (std::size_t i = 0; i < _missions.size(); ++i) {
        _missions[i]->ProgressChanged.Unsubscribe(_missionTokens[i].first);
        _missions[i]->Completed.Unsubscribe(_missionTokens[i].second);
        _missions[i]->Ended();
    }
    _missions.clear();
    _missionTokens.clear();
}

void DailyAchievementsGameEvent::OnEnded() { UnRegisterMissions(); }

// Once the missions are dropped, GetChunkOfMissions returns nothing and ClaimMission answers false
// for every index.
void DailyAchievementsGameEvent::OnCompleted() {
    UnRegisterMissions();
    GameEvent::OnCompleted();
}

void DailyAchievementsGameEvent::Remove() {
    UnRegisterMissions();
    GameEvent::Remove();
}

void DailyAchievementsGameEvent::OnDestructed() {
    UnRegisterMissions();
    GameEvent::OnDestructed();
}

// While this flag is set, a mission completed on an open day may queue the event page;
// SetPopupQueue ignores completions outside a level.
void DailyAchievementsGameEvent::OnLevelCreated(const LevelCreatedData&) { _inLevel = true; }
void DailyAchievementsGameEvent::OnLevelSucceded() { engine::Forget(LevelClosed(weak_from_this()), "DailyAchievements.LevelClosed"); }
void DailyAchievementsGameEvent::OnLevelQuit() { engine::Forget(LevelClosed(weak_from_this()), "DailyAchievements.LevelClosed"); }

// Static and given a weak pointer because the event can be destroyed during the one-frame wait.
// The parameter is held by value in the coroutine, and a failed lock simply ends it.
engine::Task<> DailyAchievementsGameEvent::LevelClosed(std::weak_ptr<GameEvent> self) {
    // Completions the level's end still delivers this frame belong to the level.
    co_await engine::NextFrame();
    if (auto gameEvent = std::static_pointer_cast<DailyAchievementsGameEvent>(self.lock())) gameEvent->_inLevel = false;
}

// Half a day after the start gives 1, exactly one day still gives 1, and slightly more gives 2.
// The result is not capped: 7.2 days gives 8, so callers that index days must bound it themselves.
// Without a period no day is open.
int DailyAchievementsGameEvent::GetActiveDaysCount() const {
    std::optional<GameEventPeriod> period = GetPeriod();
    if (!period) return 0;
    const float elapsed = static_cast<float>((TimerController::Now() - period->StartTime()).TotalDays());
    return static_cast<int>(std::ceil(elapsed));
}

// 21 live missions over 7 days give 3. The result is 0 before the missions are built and after
// they are released, so callers test for 0 before dividing by it.
int DailyAchievementsGameEvent::MissionsPerDay() const {
    return _steps.empty() ? 0 : static_cast<int>(_missions.size() / _steps.size());
}

// Reads new mission objects from the definition on each call; they carry no progress and no
// subscriptions, unlike those from GetChunkOfMissions. An unreadable definition leaves a null in
// its place, so the missions after it keep their positions.
std::vector<std::shared_ptr<BaseMission>> DailyAchievementsGameEvent::GetMissionsOfDay(int day) const {
    std::vector<std::shared_ptr<BaseMission>> missions;
    if (day < 0 || day >= static_cast<int>(_steps.size()) || !_steps[day].Ms.is_array()) return missions;
    for (const Value& definition : _steps[day].Ms) {
        std::shared_ptr<BaseMission> mission;
        try {
            mission = BaseMission::JsonFamily().Read(definition);
        } catch (const engine::JsonError& error) {
            framework::Debugger::LogWarning("DailyAchievementsGameEvent: a mission of day " + Text(day) +
                                            " cannot be read (" + error.what() + ")");
        }
        missions.push_back(std::move(mission));
    }
    return missions;
}

// Reads new reward objects on each call, so a caller can stamp analytics props and Place on them
// without changing the definition. List j belongs to mission j of the day: an entry that is not an
// array still adds an empty list, while an unreadable reward is just left out.
std::vector<std::vector<std::shared_ptr<Reward>>> DailyAchievementsGameEvent::GetDayRewardsList(int day) const {
    std::vector<std::vector<std::shared_ptr<Reward>>> lists;
    if (day < 0 || day >= static_cast<int>(_steps.size()) || !_steps[day].Rws.is_array()) return lists;
    for (const Value& list : _steps[day].Rws) {
        std::vector<std::shared_ptr<Reward>>& rewards = lists.emplace_back();
        if (!list.is_array()) continue;
        for (const Value& definition : list) {
            try {
                if (std::shared_ptr<Reward> reward = Reward::JsonFamily().Read(definition)) rewards.push_back(reward);
            } catch (const engine::JsonError& error) {
                framework::Debugger::LogWarning("DailyAchievementsGameEvent: a reward of day " + Text(day) +
                                                " cannot be read (" + error.what() + ")");
            }
        }
    }
    return lists;
}

// Day 2 with 3 missions a day covers positions 6 up to but not including 9. The end is clamped to
// the list, and a start beyond it gives an empty result.
std::vector<std::shared_ptr<BaseMission>> DailyAchievementsGameEvent::GetChunkOfMissions(int day) const {
    const int n = MissionsPerDay();
    if (day < 0 || n == 0) return {};
    const std::size_t first = static_cast<std::size_t>(n) * static_cast<std::size_t>(day);
    if (first >= _missions.size()) return {};
    const std::size_t last = std::min(first + static_cast<std::size_t>(n), _missions.size());
    return {_missions.begin() + static_cast<std::ptrdiff_t>(first), _missions.begin() + static_cast<std::ptrdiff_t>(last)};
}

// Tells listeners only about missions that are won and still waiting to be claimed; ordinary
// progress raises nothing here.
void DailyAchievementsGameEvent::MissionOnProgressChanged(BaseMission& mission) {
    if (mission.IsCompleted() && !mission.IsClaimed()) OnAnyMissionClaimedOrCompleted.Raise();
}

// Splits the flat index back into day and position: index 7 with 3 missions a day is day 2,
// position 1, reported to analytics as day_no 3 and step_no 2.
void DailyAchievementsGameEvent::MissionOnCompleted(BaseMission& mission) {
    const int n = MissionsPerDay();
    if (n == 0) return;
    const int day = mission.Index() / n;
    const int j = mission.Index() % n;
    // A mission of a day not yet open is still reported below, but it does not queue the page,
    // since it cannot be claimed yet.
    if (IsDayOpen(day)) SetPopupQueue();
    const auto lists = GetDayRewardsList(day);
    const std::vector<std::shared_ptr<Reward>> rewards =
        j < static_cast<int>(lists.size()) ? lists[static_cast<std::size_t>(j)] : std::vector<std::shared_ptr<Reward>>{};
    _messenger->Publish(DailyAchievementRewardsSubscriberMessage{});
    SendCustom("step_completed", {{"day_no", day + 1},
                                  {"step_no", j + 1},
                                  {"step_token", GetTokenCount(rewards)},
                                  {"mission_type", mission.Name()},
                                  {"mission_target", mission.Count()}});
    // The mission that triggered this call is checked with the rest, so day_completed goes out
    // only if it already reports itself completed when it raises the event. The same holds for the
    // whole-event check below.
    bool dayDone = true;
    for (const auto& m : GetChunkOfMissions(day)) dayDone = dayDone && m->IsCompleted();
    if (dayDone) SendCustom("day_completed", {{"total_day_token", GetTotalDayToken(day)}, {"day_no", day + 1}});
    bool allDone = true;
    for (const auto& m : _missions) allDone = allDone && m->IsCompleted();
    if (allDone) {
        AnalyticsParameters props = GetDefaultProps(-1);
        AddEventCompletedAnalyticProps(props);
        AnalyticsManager::OnGameEventCompleted(props);
    }
}

// Keeps at most one page request pending: the flag stays down until SetQueueEmpty raises it, so
// several missions finished in one level lead to a single page.
void DailyAchievementsGameEvent::SetPopupQueue() {
    if (!_queueEmpty || !_inLevel || !_manager) return;
    _queueEmpty = false;
    // Layer 0, behind the event pages already at its head.
    QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*_manager, shared_from_this(), false, 0),
                              EventManager::GetGameEventInsertIndex());
}

// The extra values replace defaults with the same key, and total_token is written last, so neither
// source can override it.
void DailyAchievementsGameEvent::SendCustom(const std::string& name, AnalyticsParameters extra) const {
    AnalyticsParameters props = GetDefaultProps(0);
    for (auto& [key, value] : extra.items()) props[key] = value;
    props["total_token"] = _totalCollectableToken;
    AnalyticsManager::CustomEvent(name, props);
}

// Takes its copies before the grant starts: the record by value and the event state as JSON text,
// so later changes cannot reach them. Live mission objects are not part of them; ClaimMission
// resets its own.
bool DailyAchievementsGameEvent::Guarded(const std::string& what, const std::function<void()>& grant) {
    User* record = UserManager::Record();
    const std::optional<User> userBefore = record ? std::optional<User>(*record) : std::nullopt;
    const std::string stateBefore = _typedData->PlayerEventData().JSON();
    try {
        engine::KeyValueStore::Transaction transaction(*DeviceStore::Shared());
        grant();
        // A refused commit becomes an exception, so it takes the same way back as a failing
        // reward.
        if (!transaction.Commit()) throw std::runtime_error("the store refused to save it");
        return true;
    } catch (const std::exception& error) {
        // The transaction object has already been destroyed when the handler runs. It covers the
        // store only, so the record and event state in memory are put back by hand.
        if (record && userBefore) *record = *userBefore;
        _typedData->SetPlayerEventData(framework::JsonEditableData(stateBefore));
        _typedData->UpdateData();
        framework::Debugger::LogWarning("DailyAchievementsGameEvent: " + what + " of \"" + _eventName +
                                        "\" failed (" + error.what() + "); it stays claimable");
        return false;
    }
}

// missionIndex counts from 0 within the day, not across the event. The range check comes before
// indexing, and a closed day, an unfinished mission or an earlier claim returns false before
// anything changes.
bool DailyAchievementsGameEvent::ClaimMission(int missionIndex, int day) {
    const auto chunk = GetChunkOfMissions(day);
    if (missionIndex < 0 || missionIndex >= static_cast<int>(chunk.size())) return false;
    const std::shared_ptr<BaseMission> mission = chunk[static_cast<std::size_t>(missionIndex)];
    if (!IsDayOpen(day) || !mission->IsCompleted() || mission->IsClaimed()) return false;
    const bool granted = Guarded("the claim of mission " + Text(missionIndex) + " of day " + Text(day), [&] {
        // The mark and the rewards share one transaction, so a mission is not saved as claimed
        // without its rewards, nor the rewards without the mark.
        mission->Claim();
        ClaimMissionRewards(missionIndex, day);
    });
    // The restored state carries the mission back as won; its live entry follows.
    if (!granted) mission->UpdateMissionProgress(mission->Progress(), EventProgressState::Win);
    return granted;
}

void DailyAchievementsGameEvent::ClaimMissionRewards(int missionIndex, int day) {
    framework::Debugger::Log("Claiming mission rewards Mission: " + Text(missionIndex) + ", Day: " + Text(day));
    auto lists = GetDayRewardsList(day);
    if (missionIndex < 0 || missionIndex >= static_cast<int>(lists.size())) return;
    std::vector<std::shared_ptr<Reward>> rewards = std::move(lists[static_cast<std::size_t>(missionIndex)]);
    for (const auto& reward : rewards) {
        AddDefaultPropToReward(*reward);
        // Names the source of the reward for humans counting from 1: the second mission of the
        // third day gives "3_2".
        reward->Place = Text(day + 1) + "_" + Text(missionIndex + 1);
    }
    // Rewards run before the popup and the notifications, so a reward that throws leaves all of
    // those out and the exception travels on to the caller's guard.
    ExecuteRewards(rewards);
    ShowPopup(rewards, true);
    _messenger->Publish(DailyAchievementRewardsSubscriberMessage{});
    OnAnyMissionClaimedOrCompleted.Raise();
}

void DailyAchievementsGameEvent::ExecuteRewards(const std::vector<std::shared_ptr<Reward>>& rewards) {
    for (const auto& reward : rewards) {
        if (reward) reward->Execute(false);
    }
}

// Only a mission claim's popup is linked to PopupContinue. The bar reward popup shown from there
// is not, which keeps the chain from starting over.
void DailyAchievementsGameEvent::ShowPopup(std::vector<std::shared_ptr<Reward>> rewards, bool isMissionRewardClaim) {
    PurchaseCompletedPopup* popup = PopupService::GetPurchasePopup(std::move(rewards), "You Win!");
    if (!popup) return;
    if (isMissionRewardClaim) {
        // A refill silences the previous fill: only the latest claim continues.
        if (PurchaseCompletedPopup* previous = _continuePopup.Get()) previous->CollectCompleted.Unsubscribe(_continueToken);
        // The popup may outlive the event, so its handler holds a weak pointer and does nothing
        // once the event is gone.
        const std::weak_ptr<GameEvent> weak = weak_from_this();
        _continuePopup = engine::Ref<PurchaseCompletedPopup>(popup);
        _continueToken = popup->CollectCompleted.Subscribe([weak](PurchaseCompletedPopup&) {
            if (auto self = std::static_pointer_cast<DailyAchievementsGameEvent>(weak.lock())) self->PopupContinue();
        });
    }
    popup->Show(false);
}

// Drops the subscription and the popup reference first, so one mission popup continues only once.
// Bar rewards come last and depend on the points and the definition, not on the live missions that
// OnCompleted releases.
void DailyAchievementsGameEvent::PopupContinue() {
    if (PurchaseCompletedPopup* popup = _continuePopup.Get()) popup->CollectCompleted.Unsubscribe(_continueToken);
    _continuePopup = {};
    _continueToken = 0;
    OnCollectRewardsCompleted();
    if (CheckCompleted()) {
        _statisticData->UpdateCompleteCount(static_cast<int>(Type()), 1);
        OnCompleted();
    }
    ClaimProgressRewards();
}

// The list is filled inside the guarded grant but shown only after a successful commit, so a
// failed claim shows no popup. When nothing was reached there is nothing to show.
void DailyAchievementsGameEvent::ClaimProgressRewards() {
    std::vector<std::shared_ptr<Reward>> rewards;
    const bool granted = Guarded("the progress rewards", [&] {
        rewards = ClaimAndUpdateRemainingRewards();
        ExecuteRewards(rewards);
    });
    if (granted && !rewards.empty()) ShowPopup(std::move(rewards), false);
}

std::vector<std::shared_ptr<Reward>> DailyAchievementsGameEvent::ClaimAndUpdateRemainingRewards() {
    // Joins the transaction of a claim already open, so the marks land with the grants.
    engine::KeyValueStore::Transaction transaction(*DeviceStore::Shared());
    std::vector<std::shared_ptr<Reward>> result;
    const int points = _typedData->GetPoints();
    // A copy, so the marks written inside the loop do not change what it tests. With 60 points,
    // counts 20, 50 and 90 and the first already claimed, only the second is returned.
    const std::vector<int> states = _typedData->ProgressRewards();
    for (std::size_t i = 0; i < states.size() && i < _progressRewards.size(); ++i) {
        const ProgressReward& pair = _progressRewards[i];
        if (points < pair.Co || states[i] == static_cast<int>(EventProgressState::Claim)) continue;
        const int index = static_cast<int>(i);
        // A step without a reward is still marked claimed below; otherwise
        // AreThereUnclaimedRewardsOnProgress would keep reporting it.
        if (pair.Rw) {
            // This is the definition's own shared reward object, not a new one as in
            // GetDayRewardsList, so the props and Place written here stay on it.
            AddDefaultPropToReward(*pair.Rw);
            pair.Rw->Place = Text(index + 1);
            result.push_back(pair.Rw);
        }
        SendCustom("reward_claimed", {{"step_no", index + 1}, {"step_token", pair.Co}});
        OnProgressRewardClaimed.Raise(index);
        _typedData->UpdateProgressRewardsCollectedState(index);
    }
    if (points >= Max && !_typedData->GetChestRewardsCollected()) {
        // The chest counts as the step after the last bar reward: with 3 of those it is step 4.
        const int place = static_cast<int>(_progressRewards.size()) + 1;
        for (const auto& reward : ChestRewards) {
            if (!reward) continue;
            AddDefaultPropToReward(*reward);
            reward->Place = Text(place);
            result.push_back(reward);
        }
        SendCustom("reward_claimed", {{"step_no", place}, {"step_token", Max}});
        _typedData->SetChestRewardsCollected(true);
    }
    // Thrown rather than returned, so that Guarded restores the state and the marks set above do
    // not remain in memory.
    if (!transaction.Commit()) throw std::runtime_error("the store refused to save the claimed marks");
    return result;
}

// The caller supplies the starting value and the sum replaces the stored points: from 40 with add
// 15 stores 55. The chest test reads the points back from the state, so the stored value decides.
// Counts are passed in definition order, because reward states are matched to them by index.
void DailyAchievementsGameEvent::SetPoints(int from, int add) {
    _typedData->SetPoints(from + add);
    OnSetPoints.Raise(from, add);
    _typedData->SetChestRewardWin(_typedData->GetPoints() >= Max);
    std::vector<int> counts;
    for (const ProgressReward& pair : _progressRewards) counts.push_back(pair.Co);
    _typedData->UpdateProgressRewardStatesForWin(counts);
}

// An index outside the saved states counts as not claimed.
bool DailyAchievementsGameEvent::IsProgressRewardClaimed(int index) const {
    const std::vector<int> states = _typedData->ProgressRewards();
    return index >= 0 && static_cast<std::size_t>(index) < states.size() &&
           states[static_cast<std::size_t>(index)] == static_cast<int>(EventProgressState::Claim);
}

// Applies the same conditions as ClaimAndUpdateRemainingRewards without marking anything; the two
// must stay in step, or the page would be offered for rewards that cannot be paid.
bool DailyAchievementsGameEvent::AreThereUnclaimedRewardsOnProgress() const {
    const int points = _typedData->GetPoints();
    const std::vector<int> states = _typedData->ProgressRewards();
    for (std::size_t i = 0; i < states.size() && i < _progressRewards.size(); ++i) {
        if (points >= _progressRewards[i].Co && states[i] != static_cast<int>(EventProgressState::Claim)) return true;
    }
    return points >= Max && !_typedData->GetChestRewardsCollected();
}

bool DailyAchievementsGameEvent::HasAnyClaimableMission() const {
    std::optional<GameEventPeriod> period = GetPeriod();
    if (!period || period->GetState() != GameEventState::Start || _typedData->Missions().empty()) return false;
    // The day count keeps growing after the last day, so it is capped before indexing _steps. At
    // 2.3 days with 3 missions a day, 3 days are open and the first 9 live missions are checked.
    const int open = std::min(GetActiveDaysCount(), static_cast<int>(_steps.size()));
    if (open <= 0) return false;
    std::size_t m = 0;
    for (int d = 0; d < open; ++d) m += _steps[static_cast<std::size_t>(d)].Ms.size();
    for (std::size_t i = 0; i < m && i < _missions.size(); ++i) {
        if (_missions[i]->IsCompleted() && !_missions[i]->IsClaimed()) return true;
    }
    return false;
}

// Two won and unclaimed missions give 2, and a day with unfinished missions but none to claim
// gives 0. The flag starts true, so a day without live missions also gives ALL_MISSIONS_CLAIMED.
int DailyAchievementsGameEvent::ClaimableMissionAmountOnDay(int day) const {
    int claimable = 0;
    bool allClaimed = true;
    for (const auto& mission : GetChunkOfMissions(day)) {
        if (mission->IsCompleted() && !mission->IsClaimed()) ++claimable;
        allClaimed = allClaimed && mission->IsClaimed();
    }
    if (claimable > 0) return claimable;
    return allClaimed ? ALL_MISSIONS_CLAIMED : 0;
}

// Adds up points rewards only: 10 points beside 500 of another reward count as 10. A null reward
// fails the cast and is skipped.
int DailyAchievementsGameEvent::GetTokenCount(const std::vector<std::shared_ptr<Reward>>& rewards) {
    int total = 0;
    for (const auto& reward : rewards) {
        if (dynamic_cast<const DailyAchievementsPointsReward*>(reward.get())) total += reward->Amount;
    }
    return total;
}

// Works from the definition rather than live missions, so claims do not lower it and it is
// available after the missions are released.
int DailyAchievementsGameEvent::GetTotalDayToken(int day) const {
    int total = 0;
    for (const auto& rewards : GetDayRewardsList(day)) total += GetTokenCount(rewards);
    return total;
}

void DailyAchievementsGameEvent::AddEventStartedAnalyticProps(AnalyticsParameters& props) {
    props["total_token"] = _totalCollectableToken;
}

void DailyAchievementsGameEvent::AddEventEndedAnalyticProps(AnalyticsParameters& props) {
    props["total_token"] = _totalCollectableToken;
    // Reports 0 earned when no typed state is attached yet.
    props["total_token_earned"] = _typedData ? _typedData->GetPoints() : 0;
}

void DailyAchievementsGameEvent::AddEventCompletedAnalyticProps(AnalyticsParameters& props) {
    props["total_token"] = _totalCollectableToken;
}

}  // namespace game

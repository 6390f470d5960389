#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/Member.h"
#include "engine/tasks/Task.h"
#include "framework/aggregator/EventAggregator.h"
#include "game/events/daily/ProgresiveGameEvent.h"
#include "game/rewards/Reward.h"

namespace game {

class BaseMission;
class DailyAchievementsEventData;
class PurchaseCompletedPopup;

// Seven days of missions, one day opening every 24 hours from the period's start. A claimed
// mission grants its rewards, points among them; the points fill one bar with progress rewards
// at fixed counts and a chest at Max. Missions of every day count from the start; a day's
// missions can be claimed once it is open.
class DailyAchievementsGameEvent : public ProgresiveGameEvent {
public:
    static constexpr int ALL_MISSIONS_CLAIMED = -1;
    static constexpr int DayCount = 7;

    struct ProgressReward {
        std::shared_ptr<Reward> Rw;
        int Co = 0;
        static constexpr std::tuple JsonMembers{
            engine::json::Member("Rw", &ProgressReward::Rw),
            engine::json::Member("Co", &ProgressReward::Co),
        };
    };

    engine::Event<int, int> OnSetPoints;
    engine::Event<> OnAnyMissionClaimedOrCompleted;
    engine::Event<int> OnProgressRewardClaimed;

    int Max = 0;
    std::vector<std::shared_ptr<Reward>> ChestRewards;

    std::shared_ptr<BaseGameEventData> MakeData(const std::string& name) const override;
    EventType Type() const override { return EventType::DailyAchievements; }
    bool IsNewsPopupShow() const override { return false; }
    bool IsEndPopupShow() const override { return true; }
    bool IsActiveOnDailyGames() const override { return false; }
    // Throws, naming the broken rule, for a definition the event cannot run.
    void Initialize(std::string eventName, std::shared_ptr<const EventVisualData> visualData,
                    EventManager* manager) override;
    void Remove() override;
    void OnCompleted() override;
    void OnLevelSucceded() override;
    void OnLevelCreated(const LevelCreatedData& data) override;
    void OnLevelQuit() override;
    // Marks the reached progress rewards and the won chest claimed and returns them, not granted.
    std::vector<std::shared_ptr<Reward>> ClaimAndUpdateRemainingRewards() override;
    void AddEventStartedAnalyticProps(AnalyticsParameters& props) override;
    void AddEventEndedAnalyticProps(AnalyticsParameters& props) override;
    void AddEventCompletedAnalyticProps(AnalyticsParameters& props) override;

    std::shared_ptr<DailyAchievementsEventData> TypedData() const { return _typedData; }

    template <typename T>
    void Subscribe(const std::shared_ptr<T>& subscriber) {
        _messenger->Subscribe(subscriber);
    }
    template <typename T>
    void Subscribe(T* subscriber) {
        _messenger->Subscribe(subscriber);
    }
    template <typename T>
    void Unsubscribe(T* subscriber) {
        _messenger->Unsubscribe(subscriber);
    }

    // Open days: the ceiling of the days since the period's start, in single precision.
    int GetActiveDaysCount() const;
    bool IsDayOpen(int day) const { return GetActiveDaysCount() >= day + 1; }
    std::vector<std::shared_ptr<BaseMission>> GetMissionsOfDay(int day) const;
    std::vector<std::vector<std::shared_ptr<Reward>>> GetDayRewardsList(int day) const;
    // The live missions of the day; empty for a day out of range.
    std::vector<std::shared_ptr<BaseMission>> GetChunkOfMissions(int day) const;
    const std::vector<ProgressReward>& GetEventRewardsCountPairList() const { return _progressRewards; }
    bool HasAnyClaimableMission() const;
    // Claimable missions of the day, 0, or ALL_MISSIONS_CLAIMED.
    int ClaimableMissionAmountOnDay(int day) const;
    // Marks the open day's completed mission claimed and grants its rewards in one store
    // transaction; false (logged, the mission stays claimable) when it is not claimable or a
    // reward fails.
    bool ClaimMission(int missionIndex, int day);
    // Grants the rewards of a mission the caller has already marked claimed.
    void ClaimMissionRewards(int missionIndex, int day);
    // Grants the reached progress rewards and the won chest not yet granted, in one popup.
    void ClaimProgressRewards();
    void SetPoints(int from, int add);
    bool IsProgressRewardClaimed(int index) const;
    bool AreThereUnclaimedRewardsOnProgress() const;
    int GetTotalDayToken(int day) const;
    static int GetTokenCount(const std::vector<std::shared_ptr<Reward>>& rewards);
    int TotalCollectableToken() const { return _totalCollectableToken; }

protected:
    void OnBegan() override;
    void OnEnded() override;
    void OnProgressChanged(int) override {}
    void OnDestructed() override;

private:
    void Validate() const;
    void InitializeMissions();
    void UnRegisterMissions();
    void MissionOnProgressChanged(BaseMission& mission);
    void MissionOnCompleted(BaseMission& mission);
    void SetPopupQueue();
    int MissionsPerDay() const;
    void ExecuteRewards(const std::vector<std::shared_ptr<Reward>>& rewards);
    void ShowPopup(std::vector<std::shared_ptr<Reward>> rewards, bool isMissionRewardClaim);
    void PopupContinue();
    void SendCustom(const std::string& name, AnalyticsParameters extra) const;
    // Runs the grant inside one store transaction; on a failure the player record and this
    // event's state go back to what they were and the failure is logged.
    bool Guarded(const std::string& what, const std::function<void()>& grant);
    static engine::Task<> LevelClosed(std::weak_ptr<GameEvent> self);

    std::shared_ptr<DailyAchievementsEventData> _typedData;
    std::vector<ProgressReward> _progressRewards;
    std::vector<std::shared_ptr<BaseMission>> _missions;
    std::vector<std::pair<engine::EventToken, engine::EventToken>> _missionTokens;
    // Held by pointer: the bus cannot be moved, the JSON reader moves a fresh event in for null.
    std::unique_ptr<framework::EventAggregator> _messenger = std::make_unique<framework::EventAggregator>();
    engine::Ref<PurchaseCompletedPopup> _continuePopup;
    engine::EventToken _continueToken = 0;
    bool _queueEmpty = true;
    bool _inLevel = false;
    int _totalCollectableToken = 0;


public:
    // The page sets it back once it opened while the event runs.
    void SetQueueEmpty() { _queueEmpty = true; }
    bool IsQueueEmpty() const { return _queueEmpty; }
    bool IsInLevel() const { return _inLevel; }

    static constexpr std::tuple OwnMembers{
        engine::json::Member("Progress", &DailyAchievementsGameEvent::_steps),
        engine::json::Member("Rws", &DailyAchievementsGameEvent::_progressRewards),
        engine::json::Member("CRws", &DailyAchievementsGameEvent::ChestRewards),
        engine::json::Member("Max", &DailyAchievementsGameEvent::Max),
    };
    static constexpr auto JsonMembers = std::tuple_cat(GameEvent::JsonMembers, OwnMembers);
};

}  // namespace game

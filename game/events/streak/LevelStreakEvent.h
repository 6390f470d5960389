#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Member.h"
#include "framework/aggregator/EventAggregator.h"
#include "game/events/GameEvent.h"
#include "game/events/ILoseableRewardHolder.h"
#include "game/events/ProgressStep.h"

namespace game {

class LevelStreakEventData;

// Stages of numbered levels won in a row ("Ms"), each paying a reward. A win adds to the streak
// of the current stage; leaving a level without winning it starts the stage again. A won stage's
// reward waits for the page, which is queued to grant it.
class LevelStreakEvent : public GameEvent, public ILoseableRewardHolder {
public:
    std::shared_ptr<BaseGameEventData> MakeData(const std::string& name) const override;
    EventType Type() const override { return EventType::LevelStreak; }
    bool IsNewsPopupShow() const override { return true; }
    bool IsEndPopupShow() const override { return true; }
    bool IsActiveOnDailyGames() const override { return false; }
    // Throws, naming the broken rule, for stages the event cannot run.
    void Initialize(std::string eventName, std::shared_ptr<const EventVisualData> visualData,
                    EventManager* manager) override;
    void OnLevelSucceded() override;
    void OnLevelQuit() override;
    // Every won stage not yet granted, marked granted, not executed.
    std::vector<std::shared_ptr<Reward>> ClaimAndUpdateRemainingRewards() override;
    bool CheckCompleted() const override { return IsCompleted(); }
    void OnEventStateTurnToStart() override;
    void AddEventEndedAnalyticProps(AnalyticsParameters& props) override;

    std::vector<std::shared_ptr<Reward>> GetLoseableRewards() override;
    std::vector<std::shared_ptr<Reward>> GetGainedRewards() override;
    // The streak itself is the state: nothing to clear.
    void ClearLoseableRewards() override {}

    const std::vector<ProgressStep>& ProgressSteps() const { return _progressSteps; }
    int CurrentIndex() const { return _currentIndex; }
    int CurrentTarget() const { return _currentTarget; }
    int GetCurrentStageStepCount() const;
    // Null past the stages.
    std::shared_ptr<Reward> GetCurrentReward() const;
    // Grants stage index's reward and marks it granted in one store transaction; false (logged,
    // the stage stays owed) when it is not owed or the grant fails.
    bool ClaimReward(int index);
    bool CanOpenActivePopup() const;
    bool IsStageCompleted() const;
    bool IsStageProgressImproved() const;
    // The first stage won and not granted; -1 for none.
    int FirstUnclaimedStage() const;
    std::shared_ptr<LevelStreakEventData> StreakData() const { return _levelStreakEventData; }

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

protected:
    void OnBegan() override;
    void OnEnded() override {}
    void OnProgressChanged(int) override {}

private:
    void Validate() const;
    void UpdateCurrentProgressState();
    void CompleteStage();
    void AddPropToRewards(int index, Reward& reward) const;
    // "level" is the player's level plus levelOffset.
    void SendStageAnalytics(const std::string& name, int stageIndex, int levelOffset) const;
    int StageCount(int index) const;
    std::weak_ptr<const LevelStreakEvent> WeakSelf() const;

    std::vector<ProgressStep> _progressSteps;
    std::shared_ptr<LevelStreakEventData> _levelStreakEventData;
    // Held by pointer: the bus cannot be moved, the JSON reader moves a fresh event in for null.
    std::unique_ptr<framework::EventAggregator> _messenger = std::make_unique<framework::EventAggregator>();
    int _currentTarget = 0;
    int _currentIndex = 0;

public:
    static constexpr std::tuple OwnMembers{
        engine::json::Member("Ms", &LevelStreakEvent::_progressSteps),
    };
    static constexpr auto JsonMembers = std::tuple_cat(GameEvent::JsonMembers, OwnMembers);
};

}  // namespace game

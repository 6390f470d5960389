#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Member.h"
#include "framework/aggregator/EventAggregator.h"
#include "game/events/GameEvent.h"
#include "game/events/ILoseableRewardHolder.h"
#include "game/events/LoseableRewardCollector.h"
#include "game/events/ProgressStep.h"
#include "game/events/wordpoints/WordPointProgressCalculator.h"

namespace game {

class WordPointEventData;

// Tokens on board words: every numbered level puts a token on two of its words (three on hard
// levels); the tokens found in a level are banked only when it is won and lost when it is left.
// Banked tokens climb the steps ("Ms"), each paying its reward the next time the page opens.
class WordPointEvent : public GameEvent, public ILoseableRewardHolder {
public:
    std::shared_ptr<BaseGameEventData> MakeData(const std::string& name) const override;
    EventType Type() const override { return EventType::WordPoint; }
    bool IsNewsPopupShow() const override { return true; }
    bool IsEndPopupShow() const override { return true; }
    bool IsActiveOnDailyGames() const override { return false; }

    // Throws, naming the step, when there are no steps or a step needs fewer than one token or
    // pays no reward.
    void Initialize(std::string eventName, std::shared_ptr<const EventVisualData> visualData,
                    EventManager* manager) override;
    void OnLevelCreated(const LevelCreatedData& data) override;
    void OnLevelSucceded() override;
    void OnLevelQuit() override { _loseableRewards.Clear(); }
    // The rewards of the reached steps not granted yet, in step order; nothing changes.
    std::vector<std::shared_ptr<Reward>> ClaimAndUpdateRemainingRewards() override;
    bool CheckCompleted() const override { return IsCompleted(); }
    void AddEventStartedAnalyticProps(AnalyticsParameters& props) override;
    void AddEventEndedAnalyticProps(AnalyticsParameters& props) override;
    void AddEventCompletedAnalyticProps(AnalyticsParameters& props) override;

    std::vector<std::shared_ptr<Reward>> GetLoseableRewards() override { return _loseableRewards.GetAll(); }
    std::vector<std::shared_ptr<Reward>> GetGainedRewards() override { return _lastCollectedRewards; }
    void ClearLoseableRewards() override { _loseableRewards.Clear(); }

    const std::vector<ProgressStep>& ProgressSteps() const { return _steps; }
    ProgressValue CurrentProgress() const;
    const ProgressStep& GetCurrentStep() const;
    int GetTotalNeededWordCount() const;
    // False once ended; when completed, only while a reached step's reward waits.
    bool CanOpenActivePopup() const;
    // Grants every waiting step reward and marks its step granted, in one store transaction. A
    // reward that fails stays waiting (logged); the others go on.
    void ClaimRemainingRewards();
    void AddPendingReward(std::shared_ptr<Reward> reward) { _loseableRewards.Add(std::move(reward)); }
    std::shared_ptr<WordPointEventData> TypedData() const { return _wordPointData; }

    template <typename T>
    void Subscribe(T&& receiver) {
        _messenger->Subscribe(std::forward<T>(receiver));
    }
    template <typename T>
    void Unsubscribe(T&& receiver) {
        _messenger->Unsubscribe(std::forward<T>(receiver));
    }

protected:
    void OnBegan() override;
    void OnEnded() override {}
    void OnProgressChanged(int amount) override;

private:
    void Validate() const;
    void RebuildCalculator();
    void AddPropToRewards(int index, Reward& reward) const;

    std::vector<ProgressStep> _steps;
    // Held by pointer: the bus cannot be moved.
    std::unique_ptr<framework::EventAggregator> _messenger = std::make_unique<framework::EventAggregator>();
    std::shared_ptr<WordPointEventData> _wordPointData;
    std::optional<WordPointProgressCalculator> _progressCalculator;
    LoseableRewardCollector _loseableRewards;
    std::vector<std::shared_ptr<Reward>> _lastCollectedRewards;

public:
    static constexpr std::tuple OwnMembers{
        engine::json::Member("Ms", &WordPointEvent::_steps),
    };
    static constexpr auto JsonMembers = std::tuple_cat(GameEvent::JsonMembers, OwnMembers);
};

}  // namespace game

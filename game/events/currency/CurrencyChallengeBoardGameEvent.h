#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "framework/aggregator/EventAggregator.h"
#include "game/config/RawJson.h"
#include "game/events/GameEvent.h"

namespace game {

class BaseMission;
class CurrencyChallengeEventData;

// A board of missions every player advances by playing; their rewards can be claimed only after
// the event's VIP pass ("Pr") was bought. At the end a VIP player collects what is won.
class CurrencyChallengeBoardGameEvent : public GameEvent {
public:
    engine::Event<CurrencyChallengeBoardGameEvent&> PurchaseCompleted;
    // The event and the store's failure reason.
    engine::Event<CurrencyChallengeBoardGameEvent&, const std::string&> PurchaseFailed;

    std::shared_ptr<BaseGameEventData> MakeData(const std::string& name) const override;
    EventType Type() const override { return EventType::CurrencyChallenge; }
    bool IsNewsPopupShow() const override { return false; }
    bool IsEndPopupShow() const override { return true; }
    bool IsActiveOnDailyGames() const override { return false; }

    // Throws when the board has no playable mission; an unreadable mission is skipped with a log line.
    void Initialize(std::string eventName, std::shared_ptr<const EventVisualData> visualData,
                    EventManager* manager) override;
    void Remove() override;
    void OnCompleted() override;
    std::vector<std::shared_ptr<Reward>> ClaimAndUpdateRemainingRewards() override;

    // Marks a won mission claimed and pays its reward in one store transaction, then counts one
    // progress. False (nothing changes) without the pass, for a mission not won, or past the board.
    bool ClaimReward(int index);
    // Sets the pass and raises PurchaseCompleted; false, and nothing raised, when already set.
    bool Purchase();
    // For the buy button's failure.
    void OnPurchaseFailed(const std::string& reason) { PurchaseFailed.Raise(*this, reason); }

    template <typename T>
    void Subscribe(T&& receiver) {
        _messenger->Subscribe(std::forward<T>(receiver));
    }
    template <typename T>
    void Unsubscribe(T&& receiver) {
        _messenger->Unsubscribe(std::forward<T>(receiver));
    }

    // One slot per "Ms" entry; null where the definition could not be played. Live only after a begin.
    const std::vector<std::shared_ptr<BaseMission>>& Missions() const { return _missions; }
    // A fresh copy of mission index's reward; null for a skipped mission.
    std::shared_ptr<Reward> MissionReward(int index) const;
    bool IsPlayable(int index) const;
    int MissionCount() const { return static_cast<int>(_missionDefinitions.size()); }
    const std::string& ProductID() const { return _productId; }
    int Discount() const { return _discount; }
    const std::string& DiscountText() const { return _discountText; }
    int ClaimIndex() const { return _claimIndex; }
    std::shared_ptr<CurrencyChallengeEventData> EventData() const { return _currencyEventData; }


protected:
    void OnBegan() override;
    void OnEnded() override;
    void OnDestructed() override;
    void OnProgressChanged(int amount) override;

private:
    void ReadMissions();
    void StopMissions();

    std::vector<RawJson> _missionDefinitions;
    std::string _productId;
    int _discount = 0;
    std::string _discountText;
    std::vector<std::shared_ptr<BaseMission>> _missions;
    std::vector<bool> _playable;
    std::vector<engine::EventToken> _tokens;
    int _claimIndex = -1;
    // Held by pointer: reading a definition assigns the whole event.
    std::unique_ptr<framework::EventAggregator> _messenger = std::make_unique<framework::EventAggregator>();
    std::shared_ptr<CurrencyChallengeEventData> _currencyEventData;

public:
    static constexpr std::tuple OwnMembers{
        engine::json::Member("Ms", &CurrencyChallengeBoardGameEvent::_missionDefinitions),
        engine::json::Member("Pr", &CurrencyChallengeBoardGameEvent::_productId),
        engine::json::Member("Dsc", &CurrencyChallengeBoardGameEvent::_discount),
        engine::json::Member("DscT", &CurrencyChallengeBoardGameEvent::_discountText),
    };
    static constexpr auto JsonMembers = std::tuple_cat(GameEvent::JsonMembers, OwnMembers);
};

}  // namespace game

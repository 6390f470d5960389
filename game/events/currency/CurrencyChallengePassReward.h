#pragma once

#include <string>

#include "game/rewards/Reward.h"

namespace game {

// The VIP pass of one currency challenge, granted by its store product. It unlocks the board of
// the named event: through the live event when the event manager holds it (its page hears
// PurchaseCompleted), else through the state already made for the name, else in the saved state,
// which the next creation of the event reads. Granting a pass already held changes nothing.
class CurrencyChallengePassReward : public Reward {
public:
    explicit CurrencyChallengePassReward(std::string eventName);

    const std::string& EventName() const { return _eventName; }
    // True when the last execution set the pass; false when it was held already.
    bool Granted() const { return _granted; }

    RewardType Type() const override { return RewardType::EventPass; }
    CollectableType GetCollectableType() const override { return {}; }
    std::string GetFormatedAmount() const override { return "VIP"; }
    std::string GetUniqueKey() const override { return GetID() + ":" + _eventName; }
    bool IsListedInSummary() const override { return false; }

protected:
    // Throws when the event has no saved state to hold the pass, so the store keeps the purchase.
    void OnExecuted(bool isCompleted) override;
    // The event's state saves itself; the player record is untouched.
    void Save() override {}
    // The purchase itself is reported by the store.
    void SendAnalytics() override {}

private:
    bool GrantToEvent();

    std::string _eventName;
    bool _granted = false;
};

}  // namespace game

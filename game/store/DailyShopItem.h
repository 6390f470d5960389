#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/DateTime.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/config/ConsumerRewardJsonData.h"

namespace game {

class ConsumerButton;
class Reward;

// A daily free row: claimed with its consumer (free, or a rewarded ad) once every 24 hours by
// the game clock. The claim moment is kept in the device store under "shop_daily_" + the entry's
// Key, as date text, and is written in the same store transaction as the rewards it grants.
class DailyShopItem : public framework::BaseUIComponent {
public:
    static constexpr const char* KeyPrefix = "shop_daily_";
    static constexpr const char* Title = "DAILY REWARD";

    // Set by the template.
    engine::Ref<engine::RectTransform> parent;
    engine::Ref<ConsumerButton> button;

    // False (row hidden, warning) without a Key, a readable consumer or a readable reward.
    bool Initialize(const ConsumerRewardJsonData& entry);
    // Claimable exactly when the last claim is more than a day before now.
    void UpdateButton();
    // The stored claim moment; none when never claimed or when the stored text does not read.
    std::optional<engine::DateTime> LastClaim() const;
    std::string StoreKey() const { return KeyPrefix + _data.Key; }
    // The rewards the last claim granted; they are what the summary shows and flies.
    const std::vector<std::shared_ptr<Reward>>& LastGrant() const { return _lastGrant; }

private:
    void OnExecuted(bool executed);
    bool Grant();

    ConsumerRewardJsonData _data;
    std::vector<std::shared_ptr<Reward>> _rewards;
    std::vector<std::shared_ptr<Reward>> _lastGrant;
    engine::EventToken _executedToken = 0;
};

}  // namespace game

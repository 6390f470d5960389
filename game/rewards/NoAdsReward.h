/*
 * Describes a grant that is not counted, so its type, text and analytics are its own.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/rewards/Reward.h"

namespace game {

// The removal of ads: no icon flies.
class NoAdsReward : public Reward {
public:
    CollectableType GetCollectableType() const override { return {}; }
    // Fixed text: Amount plays no part in it.
    std::string GetFormatedAmount() const override { return "No Ads"; }
    RewardType Type() const override { return RewardType::NoAds; }

protected:
    void OnExecuted(bool isCompleted) override;
    void SendAnalytics() override;
};

}  // namespace game

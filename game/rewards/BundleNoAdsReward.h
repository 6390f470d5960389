#pragma once

#include <string>
#include <string_view>

#include "game/rewards/Reward.h"

namespace game {

// The bundle's removal of ads: its own device key, the no-ads flag untouched.
class BundleNoAdsReward : public Reward {
public:
    static constexpr std::string_view BundleNoAdsKey = "bundle_no_ads";
    RewardType Type() const override { return RewardType::BundleNoAds; }

protected:
    void OnExecuted(bool isCompleted) override;
    void SendAnalytics() override;
};

}  // namespace game

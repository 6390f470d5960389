/*
 * Replaces the payment with a rewarded ad: readiness of the ad decides IsActive, and the success
 * callback waits for the reward.
 */
#include "game/consumers/RewardedVideosConsumer.h"

#include "game/services/ads/ApplovinManager.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace game {

int RewardedVideosConsumer::Value() const {
    // There is no stock to count, so IsActive does not look at this.
    return 0;
}

bool RewardedVideosConsumer::IsActive() const {
    const ApplovinManager* ads = ApplovinManager::Instance();
    return ads && ads->IsRewardedReady();
}

void RewardedVideosConsumer::SendAnalytics() {
    AnalyticsParameters& props = Props();
    props["reason"] = Reason;
    AnalyticsManager::CustomEvent("rw_watched", props);
}

void RewardedVideosConsumer::Save() {}

void RewardedVideosConsumer::OnExecuted(bool) {
    ApplovinManager* ads = ApplovinManager::Instance();
    if (!ads) return;
    // Weak, so a pending ad does not keep the consumer alive. The caller must own it until the
    // reward comes, or success is never called.
    std::weak_ptr<Consumer> self = weak_from_this();
    ads->ShowRewardedAd(AdCallback([this, self] {
        if (self.lock()) Consumer::OnExecuted(true);
    }));
}

BasePopup* RewardedVideosConsumer::GetPopup() {
    return nullptr;
}

}  // namespace game

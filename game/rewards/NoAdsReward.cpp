/*
 * Sets the flag through a static call on User, so it works without a player record, then hides the
 * banner if an ads manager exists.
 */
#include "game/rewards/NoAdsReward.h"

#include <stdexcept>

#include "game/player/UserManager.h"
#include "game/services/ads/ApplovinManager.h"

namespace game {

void NoAdsReward::OnExecuted(bool isCompleted) {
    User::SetNoAds(true);
    if (ApplovinManager* ads = ApplovinManager::Instance()) ads->HideBanner();
    Reward::OnExecuted(isCompleted);
}

void NoAdsReward::SendAnalytics() {
    SendSource("no_ads", false);
}

}  // namespace game

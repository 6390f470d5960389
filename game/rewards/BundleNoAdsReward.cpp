/*
 * Grants by storing 1 under its key on the device, so no player record is needed; the banner is
 * hidden when an ads manager exists.
 */
#include "game/rewards/BundleNoAdsReward.h"

#include <stdexcept>

#include "game/player/UserManager.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/startup/DeviceStore.h"

namespace game {

void BundleNoAdsReward::OnExecuted(bool isCompleted) {
    DeviceStore::Keys().SetInt(BundleNoAdsKey, 1);
    if (ApplovinManager* ads = ApplovinManager::Instance()) ads->HideBanner();
    Reward::OnExecuted(isCompleted);
}

void BundleNoAdsReward::SendAnalytics() {
    SendSource("bundle_no_ads", false);
}

}  // namespace game

/*
 * Adds one to the progress for each completed rewarded ad that the ad manager reports while the
 * mission is attached.
 */
#include "game/events/missions/WatchRewardedMission.h"

#include <memory>

#include "framework/core/Debugger.h"
#include "game/services/ads/ApplovinManager.h"

namespace game {

void WatchRewardedMission::Attach() {
    ApplovinManager* ads = ApplovinManager::Instance();
    if (!ads) {
        framework::Debugger::LogWarning("WatchRewardedMission: there is no ad manager; rewarded ads are not counted");
        return;
    }
    // Kept so that Detach unsubscribes from the same manager the token came from, without asking
    // Instance() again.
    _ads = ads;
    const std::weak_ptr<BaseMission> weak = weak_from_this();
    _token = ads->RewardedAdCompleted.Subscribe([weak] {
        if (auto self = std::static_pointer_cast<WatchRewardedMission>(weak.lock())) self->AddProgress(1);
    });
}

void WatchRewardedMission::Detach() {
    if (ApplovinManager* ads = _ads.Get()) ads->RewardedAdCompleted.Unsubscribe(_token);
    _ads.Reset();
}

}  // namespace game

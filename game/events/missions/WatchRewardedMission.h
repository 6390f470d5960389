/*
 * Declares a mission that counts completed rewarded ads and remembers which ad manager it
 * subscribed to.
 */
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/events/missions/BaseMission.h"

namespace game {

class ApplovinManager;

// Counts every rewarded ad watched to its reward.
class WatchRewardedMission : public BaseMission {
public:
    MissionType Type() const override { return MissionType::WatchRewarded; }
    std::string Name() const override { return "ads"; }

    static constexpr auto JsonMembers = BaseMission::JsonMembers;

protected:
    std::string MissionText() const override {
        return "Watch rewarded ads {0} \n<sprite name=rewardedvideos> times.";
    }
    void Attach() override;
    void Detach() override;

private:
    // Set only when Attach finds a manager; Detach resets it.
    engine::Ref<ApplovinManager> _ads;
    // Belongs to the manager in _ads and has meaning only together with it.
    engine::EventToken _token = 0;
};

}  // namespace game

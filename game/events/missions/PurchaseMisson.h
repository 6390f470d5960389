/*
 * Declares a mission that listens for completed purchases between Attach and Detach, and reads no
 * JSON keys beyond the base ones.
 */
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/events/missions/BaseMission.h"

namespace game {

// Counts every completed purchase of the installed store service.
class PurchaseMisson : public BaseMission {
public:
    MissionType Type() const override { return MissionType::Purchase; }
    std::string Name() const override { return "iap"; }

    static constexpr auto JsonMembers = BaseMission::JsonMembers;

protected:
    std::string MissionText() const override { return "Make {0} In-app purchase."; }
    void Attach() override;
    void Detach() override;

private:
    // Set by Attach and handed back by Detach to end that same subscription.
    engine::EventToken _token = 0;
};

}  // namespace game

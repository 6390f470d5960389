/*
 * Declares a mission that adds up spending reported by three message types into one progress
 * count. The Receives base lists those types, and each has its own OnReceiveMessage overload.
 */
#pragma once

#include <string>

#include "framework/aggregator/ISubscriber.h"
#include "game/player/UserMessages.h"
#include "game/events/missions/BaseMission.h"

namespace game {

// Counts Hints, Links and Skips used alike; the Magnifier does not count.
class SpendBoosterMission : public BaseMission, public framework::Receives<UserHintSubscriberMessage, UserConnectSubscriberMessage, UserPassSubscriberMessage> {
public:
    MissionType Type() const override { return MissionType::SpendBooster; }
    std::string Name() const override { return "booster"; }
    void OnReceiveMessage(const UserHintSubscriberMessage& message) override;
    void OnReceiveMessage(const UserConnectSubscriberMessage& message) override;
    void OnReceiveMessage(const UserPassSubscriberMessage& message) override;

    // The mission has no settings of its own, so the base members are reused as they are.
    static constexpr auto JsonMembers = BaseMission::JsonMembers;

protected:
    std::string MissionText() const override { return "Use any booster \n{0} times."; }
    void Attach() override;
    void Detach() override;
};

}  // namespace game

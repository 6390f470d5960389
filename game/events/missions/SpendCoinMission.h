/*
 * Declares a mission whose progress is an amount of coins, not a number of purchases: one message
 * of -50 counts as fifty. Its JSON keys are just those of the base.
 */
#pragma once

#include <string>

#include "framework/aggregator/ISubscriber.h"
#include "game/player/UserMessages.h"
#include "game/events/missions/BaseMission.h"

namespace game {

// Counts coins spent; gains count nothing.
class SpendCoinMission : public BaseMission, public framework::Receives<UserCoinSubscriberMessage> {
public:
    MissionType Type() const override { return MissionType::SpendCoin; }
    std::string Name() const override { return "coin"; }
    void OnReceiveMessage(const UserCoinSubscriberMessage& message) override;

    static constexpr auto JsonMembers = BaseMission::JsonMembers;

protected:
    std::string MissionText() const override { return "Spend {0} coins <sprite name=coin>"; }
    void Attach() override;
    void Detach() override;
};

}  // namespace game

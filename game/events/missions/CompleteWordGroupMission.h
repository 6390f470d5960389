/*
 * Ties the word-group goal to group messages, leaving count, state and saving to BaseMission and
 * supplying the kind, the title text and the subscription.
 */
#pragma once

#include <string>

#include "framework/aggregator/ISubscriber.h"
#include "game/level/LevelMessages.h"
#include "game/events/missions/BaseMission.h"

namespace game {

// Counts the groups of won numbered levels.
class CompleteWordGroupMission : public BaseMission, public framework::Receives<GroupsFoundMessage> {
public:
    MissionType Type() const override { return MissionType::CompleteWordGroup; }
    std::string Name() const override { return "group"; }
    void OnReceiveMessage(const GroupsFoundMessage& message) override;

    static constexpr auto JsonMembers = BaseMission::JsonMembers;

protected:
    // BaseMission::GetMissionTitle passes the goal as the argument for {0}.
    std::string MissionText() const override { return "Complete {0} groups in levels."; }
    void Attach() override;
    void Detach() override;
};

}  // namespace game

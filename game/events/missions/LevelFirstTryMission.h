#pragma once

#include <string>

#include "framework/aggregator/ISubscriber.h"
#include "game/events/missions/BaseMission.h"
#include "game/level/LevelMessages.h"

namespace game {

// Counts numbered levels won without being lost just before: "Fl" keeps the last level lost.
class LevelFirstTryMission : public BaseMission, public framework::Receives<LevelResultMessage> {
public:
    static constexpr std::string_view FailedLevelKey = "Fl";

    MissionType Type() const override { return MissionType::FirstTry; }
    std::string Name() const override { return "first_try"; }
    void OnReceiveMessage(const LevelResultMessage& message) override;

    static constexpr auto JsonMembers = BaseMission::JsonMembers;

protected:
    std::string MissionText() const override { return "Complete {0} levels on \n your first try."; }
    void Attach() override;
    void Detach() override;
};

}  // namespace game

#pragma once

#include <string>

#include "game/events/missions/BaseMission.h"

namespace game {

// Counts the first start of its event on each calendar day of the clock ("Dt": the last day
// counted), one frame after it is set up.
class DailyLoginMission : public BaseMission {
public:
    static constexpr std::string_view DateKey = "Dt";

    MissionType Type() const override { return MissionType::DailyLogin; }
    std::string Name() const override { return "login"; }

    static constexpr auto JsonMembers = BaseMission::JsonMembers;

protected:
    std::string MissionText() const override { return "Log in for {0} days."; }
    void Attach() override;

private:
    void CountToday();
};

}  // namespace game

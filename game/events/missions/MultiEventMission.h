#pragma once

#include <string>
#include <tuple>

#include "engine/core/Event.h"
#include "game/events/GameEventState.h"
#include "game/events/missions/BaseMission.h"

namespace game {

struct EventPointsEarned;

// Counts the points another kind of event publishes.
class MultiEventMission : public BaseMission {
public:
    MissionType Type() const override { return MissionType::MultiEventPoints; }
    // The target kind's name in lower case.
    std::string Name() const override;
    // "En" is shown as plain text; "Icon" becomes an inline sprite only when the icon table has it.
    std::string GetMissionTitle() override;

    EventType TargetEventType = EventType::WordPoint;
    std::string Icon;
    std::string EventName;

    static constexpr std::tuple OwnMembers{
        engine::json::Member("Evt", &MultiEventMission::TargetEventType),
        engine::json::Member("Icon", &MultiEventMission::Icon),
        engine::json::Member("En", &MultiEventMission::EventName),
    };
    static constexpr auto JsonMembers = std::tuple_cat(BaseMission::JsonMembers, OwnMembers);

protected:
    std::string MissionText() const override { return "Collect {0} <sprite name={1}> in \n{2}."; }
    std::string GetIconKey() const override { return Icon; }
    void Attach() override;
    void Detach() override;

private:
    void OnPoints(const EventPointsEarned& points);
    engine::EventToken _token = 0;
};

}  // namespace game

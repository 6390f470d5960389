#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Member.h"
#include "engine/util/DateTime.h"
#include "game/events/GameEventState.h"

namespace game {

// An event's time window as date texts; each moment is parsed on first use and then kept.
class GameEventPeriod {
public:
    std::string News;
    std::string Start;
    std::string End;

    // Wait before Start, End at or after End, Start between. News takes no part.
    GameEventState GetState();
    engine::DateTime StartTime();
    engine::DateTime EndTime();
    // The clock's short countdown text until Start or End; "00s" once passed.
    std::string GetCooldownToStartTime();
    std::string GetCooldownToEndTime();

    static constexpr std::tuple JsonMembers{
        engine::json::Member("News", &GameEventPeriod::News),
        engine::json::Member("Start", &GameEventPeriod::Start),
        engine::json::Member("End", &GameEventPeriod::End),
    };

private:
    std::optional<engine::DateTime> _start;
    std::optional<engine::DateTime> _end;
};

}  // namespace game

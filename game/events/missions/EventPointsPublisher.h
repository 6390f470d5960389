#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/events/GameEventState.h"

namespace game {

// Points one event earned, for the missions of another.
struct EventPointsEarned {
    EventType Type = EventType::WordPoint;
    int Amount = 0;
    std::string Placement;
    std::string SourceId;
    std::string RewardType;
};

// Raised synchronously, with a copy of the record. StaticState::ResetAll drops every listener.
class EventPointsPublisher {
public:
    static engine::Event<const EventPointsEarned&>& Published();
    static void Publish(const EventPointsEarned& points);
};

}  // namespace game

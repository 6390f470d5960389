/*
 * Passes each points record to the current listeners through one shared event, created on first
 * use.
 */
#include "game/events/missions/EventPointsPublisher.h"

#include <memory>

#include "framework/core/StaticState.h"

namespace game {

engine::Event<const EventPointsEarned&>& EventPointsPublisher::Published() {
    static auto published = std::make_unique<engine::Event<const EventPointsEarned&>>();
    static const bool registered = [] {
        // A reset destroys the old event, so a reference from Published must not be kept across
        // it.
        framework::StaticState::Register(
            [] { published = std::make_unique<engine::Event<const EventPointsEarned&>>(); });
        return true;
    }();
    (void)registered;
    return *published;
}

void EventPointsPublisher::Publish(const EventPointsEarned& points) {
    const EventPointsEarned copy = points;
    Published().Raise(copy);
}

}  // namespace game

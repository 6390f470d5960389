#pragma once

#include <vector>

#include "game/events/GameEvent.h"
#include "game/events/ProgressStep.h"

namespace game {

// Maps a cumulative progress onto steps: the steps fully reached, the progress inside the next
// one and its target. Past the last step the progress keeps growing beyond its target.
class EventProgressCalculator {
public:
    static GameEvent::ProgressValue Calculate(int totalProgress, const std::vector<ProgressStep>& steps);
    // The same with Index clamped into the steps.
    static GameEvent::ProgressValue CalculateClamped(int totalProgress, const std::vector<ProgressStep>& steps);
};

}  // namespace game

/*
 * Turns a running total into a step position by taking step targets off it in order; the clamped
 * form reuses that walk and corrects only the index.
 */
#include "game/events/EventProgressCalculator.h"

#include <algorithm>

namespace game {

GameEvent::ProgressValue EventProgressCalculator::Calculate(int totalProgress, const std::vector<ProgressStep>& steps) {
    int remaining = totalProgress;
    int count = 0;
    std::size_t index = 0;
    while (index < steps.size()) {
        count = steps[index].Count();
        if (remaining < count) break;
        // The last target stays in the remainder: targets 5 and 10 with a total of 18 give index
        // 2, progress 13, target 10.
        if (index + 1 < steps.size()) remaining -= count;
        ++index;
    }
    return {static_cast<int>(index), remaining, count};
}

GameEvent::ProgressValue EventProgressCalculator::CalculateClamped(int totalProgress,
                                                                   const std::vector<ProgressStep>& steps) {
    GameEvent::ProgressValue value = Calculate(totalProgress, steps);
    value.Index = std::clamp(value.Index, 0, std::max(0, static_cast<int>(steps.size()) - 1));
    return value;
}

}  // namespace game

/*
 * Turns a total of banked tokens into a step position and the total at which that step begins,
 * working on its own list of steps. Recalculate sets both; Update also reports whether there is a
 * move to play and latches that answer until it is cleared.
 */
#include "game/events/wordpoints/WordPointProgressCalculator.h"

#include <algorithm>

#include "game/events/EventProgressCalculator.h"

namespace game {

WordPointProgressCalculator::WordPointProgressCalculator(std::vector<ProgressStep> steps, int bankedProgress,
                                                         int totalNeeded)
    : _steps(std::move(steps)), _totalNeededProgress(totalNeeded) {
    Recalculate(bankedProgress);
}

void WordPointProgressCalculator::Recalculate(int total) {
    _current = EventProgressCalculator::Calculate(total, _steps);
    _currentTarget = CalculateTarget(_current.Index);
}

bool WordPointProgressCalculator::Update(int total) {
    const int before = _current.Index;
    Recalculate(total);
    // The second test holds for each total at or above the full need, so later calls there return
    // true even with an unchanged index.
    const bool changed = before != _current.Index || total >= _totalNeededProgress;
    _progressChanged = _progressChanged || changed;
    return changed;
}

int WordPointProgressCalculator::CalculateTarget(int stepIndex) const {
    if (stepIndex < 0) return 0;
    // With steps of 3, 5 and 7 tokens, index 2 gives 8, and index 3 or more gives 15.
    const int upTo = std::min(stepIndex, static_cast<int>(_steps.size()));
    int target = 0;
    for (int i = 0; i < upTo; ++i) target += _steps[static_cast<std::size_t>(i)].Count();
    return target;
}

int WordPointProgressCalculator::GetClampedIndex() const {
    if (_steps.empty()) return 0;
    // Stays on the last step when the index runs past it.
    return std::clamp(_current.Index, 0, static_cast<int>(_steps.size()) - 1);
}

}  // namespace game

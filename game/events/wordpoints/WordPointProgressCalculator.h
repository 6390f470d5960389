#pragma once

#include <vector>

#include "game/events/GameEvent.h"
#include "game/events/ProgressStep.h"

namespace game {

// The step the banked tokens have reached, and whether a win moved it so the page must play it.
class WordPointProgressCalculator {
public:
    WordPointProgressCalculator(std::vector<ProgressStep> steps, int bankedProgress, int totalNeeded);

    void Recalculate(int total);
    // True when the step index changed or the total reached what all steps need; remembered in
    // ProgressChanged until the event clears it.
    bool Update(int total);
    // The banked progress at which step stepIndex begins.
    int CalculateTarget(int stepIndex) const;
    int GetClampedIndex() const;

    const GameEvent::ProgressValue& Current() const { return _current; }
    int CurrentTarget() const { return _currentTarget; }
    bool ProgressChanged() const { return _progressChanged; }
    void ClearProgressChanged() { _progressChanged = false; }

private:
    std::vector<ProgressStep> _steps;
    int _totalNeededProgress = 0;
    GameEvent::ProgressValue _current;
    int _currentTarget = 0;
    bool _progressChanged = false;
};

}  // namespace game

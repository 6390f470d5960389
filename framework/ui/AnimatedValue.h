#pragma once

#include <climits>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "framework/core/BaseComponent.h"

namespace framework {

// An integer that counts towards its target over a short time, emitting each new shown value
// once. A new target during a count keeps the count's clock and bends it towards the new target.
class AnimatedValue : public BaseComponent {
public:
    // The value shown now; never the same value twice in a row.
    engine::Event<int> Changed;
    // After every SetValue: at once when not animated, else when the count ends (not if destroyed).
    engine::Event<> Completed;

    void SetDuration(float seconds) { _pointAnimDurationSec = seconds; }
    float Duration() const { return _pointAnimDurationSec; }

    // The target.
    int Value() const { return _currentValue; }
    int DisplayedValue() const { return _displayedValue; }
    bool IsAnimating() const { return _isAnimating; }
    void SetValue(int value, bool animated = true);

private:
    engine::Task<void> AnimateAsync();
    void Emit(int value);

    float _pointAnimDurationSec = 0.8f;
    int _currentValue = 0;
    int _savedDisplayedValue = 0;
    int _displayedValue = 0;
    int _lastEmittedValue = INT_MIN;
    bool _isAnimating = false;
};

}  // namespace framework

/*
 * Counts a shown integer towards a target, one step per frame. SetValue stores start and target
 * and launches AnimateAsync; a running count rereads both each frame, so another call only
 * redirects it.
 */
#include "framework/ui/AnimatedValue.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "engine/util/Rounding.h"

namespace framework {

void AnimatedValue::SetValue(int value, bool animated) {
    if (!animated) {
        // Equal start and target also hold a count that is still running at this value.
        _currentValue = _savedDisplayedValue = _displayedValue = value;
        Emit(value);
        Completed.Raise();
        return;
    }
    _savedDisplayedValue = _displayedValue;
    _currentValue = value;
    engine::Forget(AnimateAsync().BindTo(*this), "AnimatedValue count");
}

void AnimatedValue::Emit(int value) {
    if (value == _lastEmittedValue) return;
    _lastEmittedValue = value;
    Changed.Raise(value);
}

engine::Task<void> AnimatedValue::AnimateAsync() {
    // The running count picks the new start and target up on its next frame.
    if (_isAnimating) co_return;
    _isAnimating = true;
    double elapsed = 0;
    while (elapsed < _pointAnimDurationSec) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        const double t =
            _pointAnimDurationSec > 0 ? std::clamp(elapsed / _pointAnimDurationSec, 0.0, 1.0) : 1.0;
        // From 0 to 10, 0.2 of 0.8 seconds gives 2.5, which rounds to the even 2. The subtraction
        // is done in double so that distant integers cannot overflow.
        _displayedValue = engine::Rounding::HalfEvenToInt(
            _savedDisplayedValue + (static_cast<double>(_currentValue) - _savedDisplayedValue) * t);
        Emit(_displayedValue);
    }
    // A duration of 0 skips the loop and lands here at once.
    _displayedValue = _currentValue;
    Emit(_displayedValue);
    // Cleared before the event, so a Completed handler can start a new count.
    _isAnimating = false;
    Completed.Raise();
}

}  // namespace framework

/*
 * Turns a position in the tween's body into an eased fraction of one loop. Begin has to run first,
 * since it captures the start value that rendering builds on. MoveBody, RenderBody and RenderStart
 * then all end in ApplyFraction, and of these only MoveBody also calls the update callback.
 */
#include "engine/tween/Tweener.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

Tweener::Tweener(double duration) {
    // A negative or NaN duration becomes 0, which Render shows as already at the end.
    _duration = duration > 0 ? duration : 0;
}

void Tweener::SetRelative(bool relative) {
    if (_captured) {
        Log::Warning("SetRelative is ignored: the tween has already read its start value");
        return;
    }
    _relative = relative;
}

void Tweener::SetSpeedBased(bool speedBased) {
    if (TimingLocked("SetSpeedBased")) return;
    _speedBased = speedBased;
}

void Tweener::Begin() {
    if (_captured) return;
    Capture(_manager->Random());
    _captured = true;
    if (!_speedBased) return;
    if (IsNested()) {
        Log::Warning("speed-based is ignored inside a sequence; the value given is used as the duration");
        return;
    }
    const std::optional<float> distance = Distance();
    if (!distance) {
        Log::Warning("speed-based is ignored for a tween that has no distance to travel");
        return;
    }
    if (_duration <= 0) Log::Warning("a speed-based tween needs a positive speed; it finishes at once");
    // Until here _duration held the speed: 300 units at 100 per second become 3 seconds. Distance
    // relies on the change worked out in Capture, so this must follow it.
    _duration = _duration > 0 ? *distance / _duration : 0;
}

bool Tweener::MoveBody(double from, double to, bool /*entering*/, int increments, const Guard& guard) {
    Render(to, to >= from, increments);
    return Call(_onUpdate, guard);
}

void Tweener::RenderBody(double body, int increments) {
    Render(body, true, increments);
}

void Tweener::RenderStart(int increments) {
    ApplyFraction(0, IncrementsFor(0, increments));
}

void Tweener::Render(double body, bool forward, int increments) {
    if (_duration <= 0) {
        ApplyFraction(1, IncrementsFor(0, increments));
        return;
    }
    int loop = 0;
    double local = 0;
    LocateInBody(body, forward, loop, local);
    double fraction = local / _duration;
    // Mirrored before easing, so a backward loop retraces the same curve: 0.25 is eased as 0.75.
    if (PlaysBackward(loop)) fraction = 1 - fraction;
    ApplyFraction(Evaluate(_ease, static_cast<float>(fraction)), IncrementsFor(loop, increments));
}

}  // namespace engine::tween

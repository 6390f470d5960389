#pragma once

#include <optional>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

class TweenRandom;

// A leaf of the tween tree: turns its playhead into an eased fraction of one loop and renders
// it. A plain Tweener drives nothing and only takes time (a delayed call); the kinds that move
// values derive from it.
class Tweener : public Tween {
public:
    explicit Tweener(double duration);

    Ease GetEase() const { return _ease; }
    void SetEase(Ease ease) { _ease = ease; }
    // The end value is an offset from the start value. Only before the tween first runs.
    void SetRelative(bool relative);
    // Rounds rendered values to whole units.
    void SetSnapping(bool snapping) { _snapping = snapping; }
    // The duration given is a speed in units per second, turned into a duration when the
    // tween begins. Ignored inside a sequence, whose layout needs durations up front.
    void SetSpeedBased(bool speedBased);

protected:
    // Reads the start value; runs once, when the tween first begins.
    virtual void Capture(TweenRandom& /*random*/) {}
    // Renders the value `eased` of the way from start to end, plus whole increments of the
    // change for incremental loops.
    virtual void ApplyFraction(float /*eased*/, int /*increments*/) {}
    // How far the value travels in one loop, for speed-based tweens; none where that has no meaning.
    virtual std::optional<float> Distance() const { return std::nullopt; }

    bool _relative = false;
    bool _snapping = false;

private:
    void Begin() override;
    bool MoveBody(double from, double to, bool entering, int increments, const Guard& guard) override;
    void RenderBody(double body, int increments) override;
    void RenderStart(int increments) override;
    void Render(double body, bool forward, int increments);

    Ease _ease = DefaultEase;
    bool _speedBased = false;
    bool _captured = false;
};

}  // namespace engine::tween

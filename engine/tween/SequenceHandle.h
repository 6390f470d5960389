#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine::tween {

class Sequence;

// A TweenHandle that can also build its sequence. Add tweens in the frame they are made,
// before the sequence first runs; a tween added to a sequence is driven by it from then on.
class SequenceHandle final : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(const std::shared_ptr<Sequence>& sequence);

    SequenceHandle& Append(const TweenHandle& tween);
    // At the start of the last tween, interval or callback placed.
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(double at, const TweenHandle& tween);
    SequenceHandle& AppendInterval(double seconds);
    // Delays everything placed so far.
    SequenceHandle& PrependInterval(double seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(double at, std::function<void()> callback);

private:
    std::shared_ptr<Sequence> LockSequence() const;
};

}  // namespace engine::tween

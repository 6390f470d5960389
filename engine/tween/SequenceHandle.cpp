/*
 * Builds a sequence through its handle by passing each call on to the Sequence it refers to, or
 * doing nothing once that sequence is gone. LockSequence gives a strong pointer, which also keeps
 * the sequence alive for the length of the call. The building calls return SequenceHandle while
 * the inherited options return TweenHandle, so in one chain the building calls come first.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/Sequence.h"

namespace engine::tween {

SequenceHandle::SequenceHandle(const std::shared_ptr<Sequence>& sequence) : TweenHandle(sequence) {}

// Only the constructor above makes a SequenceHandle, so the tween is always a Sequence.
std::shared_ptr<Sequence> SequenceHandle::LockSequence() const {
    // An empty pointer stays empty through the cast, which is what the callers test.
    return std::static_pointer_cast<Sequence>(Lock());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // Lock gives null for an empty handle or a killed tween, so Append can receive null.
    if (auto sequence = LockSequence()) sequence->Append(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto sequence = LockSequence()) sequence->Join(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(double at, const TweenHandle& tween) {
    if (auto sequence = LockSequence()) sequence->Insert(at, tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(double seconds) {
    if (auto sequence = LockSequence()) sequence->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(double seconds) {
    if (auto sequence = LockSequence()) sequence->PrependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (auto sequence = LockSequence()) sequence->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(double at, std::function<void()> callback) {
    if (auto sequence = LockSequence()) sequence->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine::tween

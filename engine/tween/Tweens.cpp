/*
 * Builds tweens for a RectTransform, along with delayed calls and sequences, and gives each to the
 * current TweenManager, which owns it from then on. Plain moves, sizes, scales and rotations go
 * through OnRect as a getter and setter pair. Shakes and punches go through Vibrate with a plan
 * that makes their offsets. Nothing is read from the transform at this point; that waits until the
 * tween begins.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRandom.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {
namespace {

// Every RectTransform kind: a value read and written on the transform, bound to it.
template <typename T, typename Get, typename Set>
TweenHandle OnRect(RectTransform& rect, T end, double duration, Get get, Set set) {
    // The lambdas keep this raw pointer for the tween's whole life. Passing &rect to Adopt as the
    // target is what keeps it valid, because the tween then dies with the transform.
    RectTransform* r = &rect;
    auto tweener = std::make_shared<ValueTweener<T>>([r, get] { return get(*r); },
                                                     [r, set](T v) { set(*r, v); }, end, duration);
    return TweenManager::Current().Adopt(tweener, &rect);
}

TweenHandle Vibrate(RectTransform& rect, double duration, bool scale, VibrationTweener::Plan plan) {
    RectTransform* r = &rect;
    // One flag steers both lambdas, so the property that is read is also the one written: local
    // scale or world position.
    VibrationTweener::Getter getter = [r, scale] { return scale ? r->LocalScale() : r->Position(); };
    VibrationTweener::Setter setter = [r, scale](Vector3 v) {
        scale ? r->SetLocalScale(v) : r->SetPosition(v);
    };
    auto tweener =
        std::make_shared<VibrationTweener>(std::move(getter), std::move(setter), std::move(plan), duration);
    return TweenManager::Current().Adopt(tweener, &rect);
}

}  // namespace

TweenHandle Move(RectTransform& rect, Vector3 to, double duration) {
    return OnRect(
        rect, to, duration, [](RectTransform& t) { return t.Position(); },
        [](RectTransform& t, Vector3 v) { t.SetPosition(v); });
}

TweenHandle MoveY(RectTransform& rect, float y, double duration) {
    return OnRect(
        rect, y, duration, [](RectTransform& t) { return t.Position().y; },
        [](RectTransform& t, float v) {
            // Reads the position afresh on each write, so x and z keep whatever other code or
            // another tween has set meanwhile.
            Vector3 p = t.Position();
            p.y = v;
            t.SetPosition(p);
        });
}

TweenHandle LocalMove(RectTransform& rect, Vector3 to, double duration) {
    return OnRect(
        rect, to, duration, [](RectTransform& t) { return t.LocalPosition(); },
        [](RectTransform& t, Vector3 v) { t.SetLocalPosition(v); });
}

TweenHandle AnchoredMove(RectTransform& rect, Vector2 to, double duration) {
    return OnRect(
        rect, to, duration, [](RectTransform& t) { return t.AnchoredPosition(); },
        [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); });
}

TweenHandle SizeDelta(RectTransform& rect, Vector2 to, double duration) {
    return OnRect(
        rect, to, duration, [](RectTransform& t) { return t.SizeDelta(); },
        [](RectTransform& t, Vector2 v) { t.SetSizeDelta(v); });
}

TweenHandle Scale(RectTransform& rect, float to, double duration) {
    // Each axis starts from its own current scale, so a scale of (1, 2, 1) sent to 3 changes by 2,
    // 1 and 2 and ends uniform.
    return Scale(rect, Vector3{to, to, to}, duration);
}

TweenHandle Scale(RectTransform& rect, Vector3 to, double duration) {
    return OnRect(
        rect, to, duration, [](RectTransform& t) { return t.LocalScale(); },
        [](RectTransform& t, Vector3 v) { t.SetLocalScale(v); });
}

TweenHandle Rotate(RectTransform& rect, float degrees, double duration) {
    // The change is a plain difference: from a reading of 350, a target of 10 sweeps back through
    // 340 degrees and not forward through 20.
    return OnRect(
        rect, degrees, duration, [](RectTransform& t) { return t.LocalRotation(); },
        [](RectTransform& t, float v) { t.SetLocalRotation(v); });
}

TweenHandle ShakePosition(RectTransform& rect, double duration, Vector2 strength, int vibrato,
                          float randomness, bool snapping, bool fadeOut, ShakeMode mode) {
    // Captures by value because the plan runs when the tween begins, after these parameters are
    // gone.
    auto plan = [=](TweenRandom& random) {
        return VibrationTweener::ShakeOffsets(random, duration, strength, vibrato, randomness, fadeOut, mode);
    };
    // Snapping is consulted at each render, so setting it after adoption is soon enough.
    return Vibrate(rect, duration, false, plan).SetSnapping(snapping);
}

TweenHandle ShakePosition(RectTransform& rect, double duration, float strength, int vibrato, float randomness,
                          bool snapping, bool fadeOut, ShakeMode mode) {
    return ShakePosition(rect, duration, Vector2{strength, strength}, vibrato, randomness, snapping, fadeOut,
                         mode);
}

TweenHandle PunchPosition(RectTransform& rect, Vector3 punch, double duration, int vibrato,
                          float elasticity) {
    // The generator is left untouched, so adding a punch does not alter the shakes that follow
    // from a given seed.
    auto plan = [=](TweenRandom&) {
        return VibrationTweener::PunchOffsets(duration, punch, vibrato, elasticity);
    };
    return Vibrate(rect, duration, false, plan);
}

TweenHandle PunchScale(RectTransform& rect, Vector3 punch, double duration, int vibrato, float elasticity) {
    // Offsets are added to the starting scale, not multiplied: from 1, a punch of 0.2 first peaks
    // at 1.2.
    auto plan = [=](TweenRandom&) {
        return VibrationTweener::PunchOffsets(duration, punch, vibrato, elasticity);
    };
    return Vibrate(rect, duration, true, plan);
}

TweenHandle DelayedCall(double delay, std::function<void()> call, bool ignoreTimeScale) {
    // A plain Tweener renders nothing, so only its time matters. With a null target it is bound to
    // no object, and destroying something the call captures does not by itself cancel it.
    return TweenManager::Current()
        .Adopt(std::make_shared<Tweener>(delay), nullptr)
        .SetIgnoreTimeScale(ignoreTimeScale)
        .OnComplete(std::move(call));
}

SequenceHandle NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    // The returned TweenHandle is dropped because callers need a SequenceHandle, made below from
    // the same shared pointer.
    TweenManager::Current().Adopt(sequence, nullptr);
    return SequenceHandle(sequence);
}

int KillAll(bool complete) {
    // The count covers root tweens, so a sequence counts once however many tweens it holds.
    return TweenManager::Current().KillAll(complete);
}

int Kill(const Object& target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}

int Complete(const Object& target) {
    return TweenManager::Current().Complete(target);
}

}  // namespace engine::tween

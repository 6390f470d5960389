/*
 * Lets game code hold a tween without owning it: each call locks the weak pointer, forwards to the
 * tween if it is still alive, and otherwise does nothing or returns a neutral value. The strong
 * pointer from Lock lives until the call ends, so the tween outlasts any callback it runs
 * meanwhile. Options that a leaf alone understands pass through AsTweener first.
 */
#include "engine/tween/TweenHandle.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweener.h"

namespace engine::tween {
namespace {

// Leaf-only options on a sequence say so instead of vanishing.
Tweener* AsTweener(Tween& tween, const char* option) {
    // Gives null for a tween that is not a Tweener, and the callers then skip the option.
    auto* tweener = dynamic_cast<Tweener*>(&tween);
    if (!tweener)
        Log::Warning(std::string(option) + " is ignored on a sequence; set it on the tweens inside");
    return tweener;
}

}  // namespace

std::shared_ptr<Tween> TweenHandle::Lock() const {
    auto tween = _tween.lock();
    // A killed tween stays in the manager's list until the next purge, so a pointer that still
    // locks does not prove it is alive.
    return tween && !tween->IsKilled() ? tween : nullptr;
}

bool TweenHandle::IsActive() const {
    const auto tween = Lock();
    // Asked of the root, since one dead binding anywhere in a sequence ends the whole tree.
    return tween && tween->Root().BindingsAlive();
}

bool TweenHandle::IsPlaying() const {
    const auto tween = Lock();
    return tween && tween->Root().BindingsAlive() && tween->IsPlaying();
}

bool TweenHandle::IsComplete() const {
    const auto tween = Lock();
    // A tween that completed and was then auto-killed reads false here, because Lock no longer
    // returns it.
    return tween && tween->IsComplete();
}

double TweenHandle::Elapsed() const {
    const auto tween = Lock();
    return tween ? tween->Position() : 0;
}

double TweenHandle::TotalDuration() const {
    const auto tween = Lock();
    return tween ? tween->Total() : 0;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto tween = Lock()) {
        if (Tweener* tweener = AsTweener(*tween, "SetEase")) tweener->SetEase(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(double seconds) {
    if (auto tween = Lock()) tween->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto tween = Lock()) tween->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    // The manager's step reads this flag from roots, to choose between scaled and unscaled time.
    if (auto tween = Lock()) tween->SetIgnoreTimeScale(ignore);
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (auto tween = Lock()) tween->SetAutoKill(autoKill);
    return *this;
}

TweenHandle& TweenHandle::SetAutoPlay(bool autoPlay) {
    // Refused with a warning once the tween has run or joined a sequence; Play and Pause work
    // later on a root.
    if (auto tween = Lock()) tween->SetAutoPlay(autoPlay);
    return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    if (auto tween = Lock()) {
        if (Tweener* tweener = AsTweener(*tween, "SetSpeedBased")) tweener->SetSpeedBased(speedBased);
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto tween = Lock()) {
        if (Tweener* tweener = AsTweener(*tween, "SetRelative")) tweener->SetRelative(relative);
    }
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    if (auto tween = Lock()) {
        if (Tweener* tweener = AsTweener(*tween, "SetSnapping")) tweener->SetSnapping(snapping);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
    // A second call replaces the earlier target, whose death then no longer matters to this slot.
    if (auto tween = Lock()) tween->SetTarget(target);
    return *this;
}

TweenHandle& TweenHandle::SetLink(const Object& owner) {
    if (auto tween = Lock()) tween->SetLink(owner);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto tween = Lock()) tween->SetOnUpdate(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto tween = Lock()) tween->SetOnComplete(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (auto tween = Lock()) tween->SetOnKill(std::move(callback));
    return *this;
}

void TweenHandle::OnFinished(std::function<void(bool completed)> hook) {
    if (!hook) return;
    if (auto tween = Lock()) {
        tween->AddFinishedHook(std::move(hook));
    } else {
        // The hook is moved in the other branch alone, so it is still whole here. Calling it at
        // once keeps a waiter from hanging on a tween that is gone.
        hook(false);
    }
}

void TweenHandle::Play() {
    if (auto tween = Lock()) tween->Play();
}

void TweenHandle::Pause() {
    if (auto tween = Lock()) tween->Pause();
}

void TweenHandle::Restart() {
    if (auto tween = Lock()) tween->Restart();
}

void TweenHandle::Complete() {
    if (auto tween = Lock()) tween->Complete();
}

void TweenHandle::Kill(bool complete) {
    // With complete set, an endless tween of positive duration logs a warning and dies without
    // completing.
    if (auto tween = Lock()) tween->Kill(complete);
}

}  // namespace engine::tween

#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// A weak handle to a tween: every call on a tween that is gone does nothing, and queries read
// "not active". Options return the handle so they chain; set them in the frame the tween is
// made. Controls on a tween inside a sequence are ignored with a warning: control the sequence.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<Tween>& tween) : _tween(tween) {}

    // Not killed, and its target and link owner still live. A finished tween that is not
    // auto-killed stays active.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Playhead in seconds, delay included.
    double Elapsed() const;
    // Delay plus every loop; infinity when looping forever, 0 once gone.
    double TotalDuration() const;

    // --- options ---
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(double seconds);
    // loops -1 repeats forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    TweenHandle& SetAutoKill(bool autoKill);
    TweenHandle& SetAutoPlay(bool autoPlay);
    TweenHandle& SetSpeedBased(bool speedBased = true);
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& SetSnapping(bool snapping = true);
    TweenHandle& SetTarget(const Object& target);
    TweenHandle& SetLink(const Object& owner);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnKill(std::function<void()> callback);
    // Fires exactly once, when the tween completes (true) or is killed or loses its target
    // (false); at once when that already happened or the handle is empty.
    void OnFinished(std::function<void(bool completed)> hook);

    // --- control ---
    void Play();
    void Pause();
    void Restart();
    void Complete();
    void Kill(bool complete = false);

    // The tween itself, empty once it is gone; for sequences and tests.
    std::shared_ptr<Tween> Lock() const;

private:
    std::weak_ptr<Tween> _tween;
};

}  // namespace engine::tween

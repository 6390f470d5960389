#pragma once

#include <chrono>
#include <coroutine>
#include <functional>

#include "engine/loop/Time.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/TaskCore.h"

namespace engine {

namespace detail {
class WaitAwaiter;
}

// A wait on the frame loop: `co_await` it in a Task, or `co_yield` it in a Routine. Every wait but
// an already-true WaitUntil yields at least one frame. A cancelled token ends the wait with
// OperationCanceled (in a routine, the exception is raised at the yield).
class Wait {
public:
    enum class Kind { Frames, Seconds, EndOfFrame, Until };

    static Wait ForFrames(int frames, CancellationToken token = {});
    static Wait ForSeconds(double seconds, TimeKind clock, CancellationToken token = {});
    static Wait ForEndOfFrame(CancellationToken token = {});
    static Wait ForCondition(std::function<bool()> predicate, CancellationToken token = {});

    Kind GetKind() const { return _kind; }
    int Frames() const { return _frames; }
    double Seconds() const { return _seconds; }
    TimeKind Clock() const { return _clock; }
    const std::function<bool()>& Predicate() const { return _predicate; }
    const CancellationToken& Token() const { return _token; }

    // Used by co_await inside a Task.
    detail::WaitAwaiter MakeAwaiter(detail::TaskCoreBase& awaiting) const&;
    detail::WaitAwaiter MakeAwaiter(detail::TaskCoreBase& awaiting) &&;

private:
    Wait(Kind kind, CancellationToken token) : _kind(kind), _token(std::move(token)) {}

    Kind _kind;
    int _frames = 1;
    double _seconds = 0.0;
    TimeKind _clock = TimeKind::Scaled;
    std::function<bool()> _predicate;
    CancellationToken _token;
};

// Scaled seconds (the default clock): holds while the time scale is 0.
Wait Delay(double seconds, CancellationToken token = {});
// Seconds of unscaled frame time: runs on at time scale 0.
Wait DelayUnscaled(double seconds, CancellationToken token = {});
// Seconds of the real clock, as sampled at the start of each frame.
Wait DelayRealtime(double seconds, CancellationToken token = {});

template <typename Rep, typename Period>
Wait Delay(std::chrono::duration<Rep, Period> duration, CancellationToken token = {}) {
    return Delay(std::chrono::duration<double>(duration).count(), std::move(token));
}
template <typename Rep, typename Period>
Wait DelayUnscaled(std::chrono::duration<Rep, Period> duration, CancellationToken token = {}) {
    return DelayUnscaled(std::chrono::duration<double>(duration).count(), std::move(token));
}
template <typename Rep, typename Period>
Wait DelayRealtime(std::chrono::duration<Rep, Period> duration, CancellationToken token = {}) {
    return DelayRealtime(std::chrono::duration<double>(duration).count(), std::move(token));
}

Wait NextFrame(CancellationToken token = {});
// Counts frames; fewer than 1 counts as 1.
Wait DelayFrames(int frames, CancellationToken token = {});
// There is no fixed-step loop: the next frame stands in for it.
Wait FixedStep(CancellationToken token = {});
// Resumes in the frame's last phase, after layout and render.
Wait EndOfFrame(CancellationToken token = {});
// Done at once if the predicate already holds; otherwise checked once a frame. A predicate that
// throws ends the wait with its exception.
Wait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
Wait WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

namespace detail {

class WaitAwaiter {
public:
    WaitAwaiter(Wait wait, TaskCoreBase& awaiting)
        : _wait(std::move(wait)), _context(awaiting, _wait.Token()) {}

    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() { _context.Resume(); }

private:
    Wait _wait;
    AwaitContext _context;
};

}  // namespace detail
}  // namespace engine

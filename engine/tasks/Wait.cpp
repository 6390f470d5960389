/*
 * Builds the wait descriptions for the frame loop and the awaiter that hands them to the
 * scheduler. The free functions go through the static factories, where frame counts and seconds
 * are brought into range. When a wait is awaited, WaitAwaiter first checks whether it is already
 * over; only if not does it suspend the context and schedule the wait with the context's wake
 * handle.
 */
#include "engine/tasks/Wait.h"

#include <algorithm>
#include <stdexcept>

#include "engine/tasks/TaskScheduler.h"

namespace engine {

Wait Wait::ForFrames(int frames, CancellationToken token) {
    Wait wait(Kind::Frames, std::move(token));
    // A count of 0 or -3 becomes 1, so the wait still has a frame to count.
    wait._frames = std::max(frames, 1);
    return wait;
}

Wait Wait::ForSeconds(double seconds, TimeKind clock, CancellationToken token) {
    Wait wait(Kind::Seconds, std::move(token));
    wait._seconds = std::max(seconds, 0.0);
    wait._clock = clock;
    return wait;
}

Wait Wait::ForEndOfFrame(CancellationToken token) { return Wait(Kind::EndOfFrame, std::move(token)); }

Wait Wait::ForCondition(std::function<bool()> predicate, CancellationToken token) {
    // Checked here so that an empty function fails where the wait is built, not later when it is
    // first called.
    if (!predicate) throw std::invalid_argument("a condition wait needs a predicate");
    Wait wait(Kind::Until, std::move(token));
    wait._predicate = std::move(predicate);
    return wait;
}

detail::WaitAwaiter Wait::MakeAwaiter(detail::TaskCoreBase& awaiting) const& {
    return detail::WaitAwaiter(*this, awaiting);
}

detail::WaitAwaiter Wait::MakeAwaiter(detail::TaskCoreBase& awaiting) && {
    return detail::WaitAwaiter(std::move(*this), awaiting);
}

Wait Delay(double seconds, CancellationToken token) {
    return Wait::ForSeconds(seconds, TimeKind::Scaled, std::move(token));
}

Wait DelayUnscaled(double seconds, CancellationToken token) {
    return Wait::ForSeconds(seconds, TimeKind::Unscaled, std::move(token));
}

Wait DelayRealtime(double seconds, CancellationToken token) {
    return Wait::ForSeconds(seconds, TimeKind::Realtime, std::move(token));
}

Wait NextFrame(CancellationToken token) { return Wait::ForFrames(1, std::move(token)); }

Wait DelayFrames(int frames, CancellationToken token) { return Wait::ForFrames(frames, std::move(token)); }

Wait FixedStep(CancellationToken token) { return Wait::ForFrames(1, std::move(token)); }

Wait EndOfFrame(CancellationToken token) { return Wait::ForEndOfFrame(std::move(token)); }

Wait WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return Wait::ForCondition(std::move(predicate), std::move(token));
}

Wait WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return Wait::ForCondition([predicate = std::move(predicate)] { return !predicate(); }, std::move(token));
}

namespace detail {

bool WaitAwaiter::await_ready() {
    if (_context.Ready()) return true;
    // Only a condition can be over before suspending; a delay of 0 seconds still goes to the
    // scheduler. The predicate is not called when the context is already ready.
    return _wait.GetKind() == Wait::Kind::Until && _wait.Predicate()();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> handle) {
    // Fetched before the context suspends, so an exception from Get would leave the context
    // untouched.
    TaskScheduler& scheduler = TaskScheduler::Get();
    _context.Suspend(handle);
    scheduler.Schedule(_wait, _context.Wake());
}

}  // namespace detail
}  // namespace engine

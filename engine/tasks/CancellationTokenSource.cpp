/*
 * Owns a cancellation state and triggers it in three ways: directly, after a delay, or through
 * links to other tokens. Links and the timer hold the state weakly and cancel it without going
 * through the source. Disposing drops the callbacks but keeps the state, so tokens still report an
 * earlier cancellation.
 */
#include "engine/tasks/CancellationTokenSource.h"

#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Wait.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() { Dispose(); }

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& other) noexcept
    : _state(std::move(other._state)),
      _links(std::move(other._links)),
      _timer(std::move(other._timer)),
      _disposed(other._disposed) {
    // Marks the emptied source as disposed, so its destructor does nothing and Cancel returns
    // before touching the null state.
    other._disposed = true;
}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
    if (this != &other) {
        Dispose();
        _state = std::move(other._state);
        _links = std::move(other._links);
        _timer = std::move(other._timer);
        _disposed = other._disposed;
        other._disposed = true;
    }
    return *this;
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource linked;
    // Links capture the state rather than the source, because the source can move while the state
    // stays put.
    std::weak_ptr<detail::CancellationState> target = linked._state;
    for (const CancellationToken& token : tokens) {
        linked._links.push_back(token.RegisterWithCause([target](bool byDestroy) {
            if (auto state = target.lock()) state->Cancel(byDestroy);
        }));
    }
    return linked;
}

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(_state); }

bool CancellationTokenSource::IsCancellationRequested() const { return _state && _state->canceled; }

void CancellationTokenSource::Cancel() { Cancel(false); }

void CancellationTokenSource::Cancel(bool byDestroy) {
    if (_disposed) {
        // A moved-from source has no state and is ignored silently; only one disposed in place
        // logs the warning.
        if (_state) Log::Warning("Cancel on a disposed CancellationTokenSource is ignored");
        return;
    }
    _timer.reset();
    _state->Cancel(byDestroy);
}

void CancellationTokenSource::CancelAfter(double seconds) {
    if (_disposed) {
        Log::Warning("CancelAfter on a disposed CancellationTokenSource is ignored");
        return;
    }
    // Cancellation happens once, so a timer would have nothing left to do.
    if (_state->canceled) return;
    TaskScheduler& scheduler = TaskScheduler::Get();
    _timer = std::make_shared<detail::Wakeup>();
    _timer->callback = [state = std::weak_ptr<detail::CancellationState>(_state)] {
        if (auto live = state.lock()) live->Cancel(false);
    };
    scheduler.Schedule(DelayUnscaled(seconds), _timer);
}

void CancellationTokenSource::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Dropping the registrations unregisters from the linked tokens, so their later cancellation
    // no longer reaches this state.
    _links.clear();
    _timer.reset();
    if (_state) _state->ClearCallbacks();
}

}  // namespace engine

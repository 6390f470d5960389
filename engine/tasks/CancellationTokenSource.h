#pragma once

#include <memory>
#include <vector>

#include "engine/tasks/CancellationToken.h"

namespace engine {

namespace detail {
struct Wakeup;
}

// Cancels its tokens, once. Destroying a source disposes it without cancelling: awaits on its
// tokens then simply never get cancelled, so cancel first if they should stop.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&& other) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;

    // A source cancelled when any of the tokens is (at once if one already is), or by its own Cancel.
    static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const;
    bool IsCancellationRequested() const;
    bool IsDisposed() const { return _disposed; }

    // Runs the tokens' callbacks now, in registration order.
    void Cancel();
    // Cancels after `seconds` of unscaled time; a later call restarts the count. Needs an engine.
    void CancelAfter(double seconds);
    // Drops the callbacks, links and pending CancelAfter; a later Cancel is ignored with a warning.
    void Dispose();

private:
    friend class TaskScheduler;
    void Cancel(bool byDestroy);

    std::shared_ptr<detail::CancellationState> _state;
    std::vector<CancellationRegistration> _links;
    std::shared_ptr<detail::Wakeup> _timer;
    bool _disposed = false;
};

}  // namespace engine

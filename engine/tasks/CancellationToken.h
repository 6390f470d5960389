#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

// Raised by an await whose token was cancelled, and by awaiting a cancelled task.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("the operation was canceled") {}
};

namespace detail {

struct CancellationCallback {
    std::function<void(bool byDestroy)> call;
    bool removed = false;
};

// Shared by a source and its tokens.
class CancellationState {
public:
    bool canceled = false;
    bool byDestroy = false;  // cancelled because an object died

    // Runs the callbacks once, over a snapshot, so a callback may unregister any of them.
    void Cancel(bool destroyed);
    std::shared_ptr<CancellationCallback> Add(std::function<void(bool byDestroy)> call);
    void Remove(const std::shared_ptr<CancellationCallback>& callback);
    void ClearCallbacks();

private:
    std::vector<std::shared_ptr<CancellationCallback>> _callbacks;
};

}  // namespace detail

// Unregisters its callback when dropped or disposed.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    ~CancellationRegistration() { Dispose(); }

    void Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state,
                             std::weak_ptr<detail::CancellationCallback> callback)
        : _state(std::move(state)), _callback(std::move(callback)) {}

    std::weak_ptr<detail::CancellationState> _state;
    std::weak_ptr<detail::CancellationCallback> _callback;
};

// A cheap copyable view of a CancellationTokenSource. The default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->canceled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    // True when the cancellation came from an object's destruction (DestroyToken, or a link to one).
    bool IsCanceledByDestroy() const { return _state && _state->canceled && _state->byDestroy; }
    void ThrowIfCancellationRequested() const;

    // Runs the callback when the token is cancelled, at once if it already is. Callbacks run on the
    // main loop inside Cancel(); one that throws is logged and the others still run.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;
    // As Register, telling the callback whether the cancellation came from a destruction.
    [[nodiscard]] CancellationRegistration RegisterWithCause(
        std::function<void(bool byDestroy)> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine

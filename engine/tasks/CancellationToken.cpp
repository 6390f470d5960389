/*
 * Runs callbacks when an operation is cancelled and lets each be unregistered beforehand. A token
 * adds an entry to the shared state, which owns it; the registration handed back holds only weak
 * references to both. Cancelling empties the list into a snapshot and works through that, with a
 * flag on each entry deciding whether it still runs. Nothing here locks, so calls on one state
 * must not overlap across threads.
 */
#include "engine/tasks/CancellationToken.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace detail {

void CancellationState::Cancel(bool destroyed) {
    if (canceled) return;
    // Set before any callback runs, so a nested Cancel returns at once and a callback registered
    // meanwhile runs immediately instead of joining the list.
    canceled = true;
    byDestroy = destroyed;
    auto snapshot = std::move(_callbacks);
    _callbacks.clear();
    for (const auto& callback : snapshot) {
        // Remove cannot erase from the snapshot, so the flag does the work: if the first of three
        // callbacks disposes the third's registration, only two run.
        if (callback->removed) continue;
        callback->removed = true;
        try {
            callback->call(destroyed);
        } catch (const std::exception& e) {
            Log::Exception(e, "cancellation callback");
        } catch (...) {
            Log::Error("a cancellation callback threw a non-standard exception");
        }
    }
}

std::shared_ptr<CancellationCallback> CancellationState::Add(std::function<void(bool byDestroy)> call) {
    std::erase_if(_callbacks, [](const auto& c) { return c->removed; });
    _callbacks.push_back(std::make_shared<CancellationCallback>(CancellationCallback{std::move(call)}));
    return _callbacks.back();
}

void CancellationState::Remove(const std::shared_ptr<CancellationCallback>& callback) {
    callback->removed = true;
    std::erase(_callbacks, callback);
}

void CancellationState::ClearCallbacks() {
    for (auto& callback : _callbacks) callback->removed = true;
    _callbacks.clear();
}

}  // namespace detail

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state)), _callback(std::move(other._callback)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        _state = std::move(other._state);
        _callback = std::move(other._callback);
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    auto state = _state.lock();
    auto callback = _callback.lock();
    if (state && callback) state->Remove(callback);
    _state.reset();
    _callback.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    return RegisterWithCause([callback = std::move(callback)](bool) { callback(); });
}

CancellationRegistration CancellationToken::RegisterWithCause(
    std::function<void(bool byDestroy)> callback) const {
    if (!_state) return {};
    // A late callback runs inside this call, so its exception reaches the caller instead of being
    // logged.
    if (_state->canceled) {
        callback(_state->byDestroy);
        return {};
    }
    auto entry = _state->Add(std::move(callback));
    return CancellationRegistration(_state, entry);
}

}  // namespace engine

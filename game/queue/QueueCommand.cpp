/*
 * Turns calls on a command into its flags, the subclass hooks and the events; a second End, or one
 * before Begin, returns at once.
 */
#include "game/queue/QueueCommand.h"

#include <exception>

namespace game {

void QueueCommand::Begin() {
    _isStarted = true;
    OnBegin();
}

void QueueCommand::End() {
    if (!_isStarted || _isCompleted) return;
    // Holds a reference for the whole call, since a Completed handler may drop the last other one.
    const auto keep = weak_from_this().lock();
    _isStarted = false;
    _isCompleted = true;
    OnEnd();
    std::exception_ptr failure;
    try {
        OnDestructed();
    } catch (...) {
        failure = std::current_exception();
    }
    Completed.Raise(*this);
    if (failure) std::rethrow_exception(failure);
}

void QueueCommand::Activate() {
    const auto keep = weak_from_this().lock();
    Activated.Raise(*this);
}

void QueueCommand::Cancel() {
    const auto keep = weak_from_this().lock();
    Canceled.Raise(*this);
}

}  // namespace game

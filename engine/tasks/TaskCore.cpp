/*
 * Settles how a task ends and who is resumed next. A coroutine ends through FinishFrame, which can
 * hand its awaiter straight back for resumption, while Kill and Finish queue the awaiter for the
 * scheduler. An await passes through Ready, then Suspend if it must wait, then Resume. Each waking
 * path here tests and sets the wakeup's fired flag first, so a suspension is resumed once at most.
 */
#include "engine/tasks/TaskCore.h"

#include <utility>

namespace engine::detail {
namespace {

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void TaskCoreBase::Kill() {
    if (IsDone()) return;
    // A frame cannot be destroyed while its own code is on the stack, so the stop is recorded for
    // Ready, Resume or FinishFrame to act on.
    if (executing) {
        killPending = true;
        return;
    }
    auto keepAlive = shared_from_this();  // destroying the frame drops the promise's reference
    // Set before the frame is destroyed, so a destructor in it that calls Kill again returns at
    // once.
    status = TaskStatus::Canceled;
    if (auto suspended = std::exchange(frame, {})) suspended.destroy();
    WakeContinuationLater();
}

bool TaskCoreBase::Finish(TaskStatus outcome, std::exception_ptr failure) {
    if (IsDone()) return false;
    status = outcome;
    error = std::move(failure);
    WakeContinuationLater();
    return true;
}

std::coroutine_handle<> TaskCoreBase::FinishFrame() {
    frame = {};
    executing = false;
    // A stop requested while running beats the outcome: a body that catches OperationCanceled and
    // returns normally still ends Canceled.
    if (killPending) {
        status = TaskStatus::Canceled;
        error = nullptr;
    } else if (error) {
        status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
        if (status == TaskStatus::Canceled) error = nullptr;
    } else {
        status = TaskStatus::Succeeded;
    }
    auto wake = continuation.lock();
    if (!wake || wake->fired) return {};
    wake->fired = true;
    // FinalAwaiter resumes this handle directly; a wakeup with only a callback goes through the
    // queue.
    if (wake->handle) return wake->handle;
    QueueWakeup(wake);
    return {};
}

void TaskCoreBase::RethrowIfFailed() const {
    if (status == TaskStatus::Faulted) std::rethrow_exception(error);
    if (status == TaskStatus::Canceled) throw OperationCanceled();
}

std::exception_ptr TaskCoreBase::Failure() const {
    if (status == TaskStatus::Faulted) return error;
    if (status == TaskStatus::Canceled) return std::make_exception_ptr(OperationCanceled());
    return {};
}

void TaskCoreBase::WakeContinuationLater() {
    auto wake = continuation.lock();
    if (!wake || wake->fired) return;
    wake->fired = true;
    QueueWakeup(wake);
}

bool AwaitContext::Ready() {
    if (_awaiting->killPending) return true;
    if (_token.IsCancellationRequested()) {
        _canceled = true;
        // The frame belongs to an object that died: it must not run on, whatever it catches.
        if (_token.IsCanceledByDestroy()) _awaiting->Kill();
        return true;
    }
    return false;
}

void AwaitContext::Suspend(std::coroutine_handle<> handle) {
    _wake = std::make_shared<Wakeup>();
    _wake->handle = handle;
    if (_token.CanBeCanceled()) {
        _registration = _token.RegisterWithCause(
            [wake = std::weak_ptr<Wakeup>(_wake), task = _awaiting->weak_from_this()](bool byDestroy) {
                auto woken = wake.lock();
                if (!woken || woken->fired) return;
                woken->fired = true;
                woken->canceled = true;
                if (byDestroy) {
                    if (auto owner = task.lock()) {
                        owner->Kill();
                        return;
                    }
                }
                QueueWakeup(woken);
            });
    }
    // From here on Kill destroys the frame at once instead of setting killPending.
    _awaiting->executing = false;
}

void AwaitContext::Resume() {
    _awaiting->executing = true;
    _registration.Dispose();
    // _wake is null when the await never suspended.
    if (_awaiting->killPending || _canceled || (_wake && _wake->canceled)) throw OperationCanceled();
    if (_wake && _wake->error) std::rethrow_exception(_wake->error);
}

}  // namespace engine::detail

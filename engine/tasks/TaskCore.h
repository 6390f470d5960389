#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "engine/tasks/CancellationToken.h"

namespace engine {

class Object;

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

namespace detail {

// One pending resumption. The suspended awaiter owns it; whatever may wake it (the scheduler,
// a token, a finishing task) holds a weak_ptr, so a frame destroyed while it waits is never resumed.
struct Wakeup {
    std::coroutine_handle<> handle;
    std::function<void()> callback;  // instead of a handle, for timers that are not coroutines
    std::exception_ptr error;        // rethrown by the awaiter (a throwing WaitUntil predicate)
    bool fired = false;              // the first trigger wins; later ones are ignored
    bool canceled = false;
};

// The state of one Task, shared by its handle and its coroutine frame (if it has one: a task made
// by a CompletionSource has none). Kept apart from the frame so a frame can be destroyed early.
class TaskCoreBase : public std::enable_shared_from_this<TaskCoreBase> {
public:
    virtual ~TaskCoreBase() = default;

    bool IsDone() const { return status != TaskStatus::Running; }
    // Stops the task: a suspended frame is destroyed now (its locals' destructors run, nothing else);
    // a frame that is running raises OperationCanceled at its next await. Its awaiter is woken.
    void Kill();
    // Ends a task that has no frame, then wakes its awaiter on the main loop.
    bool Finish(TaskStatus outcome, std::exception_ptr failure = {});
    // Called by the frame's last step: settles the outcome and hands back the awaiter to resume.
    std::coroutine_handle<> FinishFrame();
    // Faulted: rethrows the failure; Canceled: throws OperationCanceled.
    void RethrowIfFailed() const;
    // The failure as an exception_ptr (OperationCanceled for a cancelled task), or null.
    std::exception_ptr Failure() const;

    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    std::weak_ptr<Wakeup> continuation;
    std::coroutine_handle<> frame;
    bool executing = false;    // the frame's code is on the stack
    bool killPending = false;  // stopped while running: every later await throws

private:
    void WakeContinuationLater();
};

template <typename T>
class TaskCore final : public TaskCoreBase {
public:
    std::optional<T> value;
};

template <>
class TaskCore<void> final : public TaskCoreBase {};

// The scheduler-facing calls the header templates need.
void QueueWakeup(const std::shared_ptr<Wakeup>& wake);
void EnsureScheduler();
void BindToOwner(const std::shared_ptr<TaskCoreBase>& task, const Object& owner);

// The suspension bookkeeping every task awaiter shares: the token, the wakeup, the running flag.
class AwaitContext {
public:
    AwaitContext(TaskCoreBase& awaiting, CancellationToken token)
        : _awaiting(&awaiting), _token(std::move(token)) {}

    // True when the await must not suspend: the token is already cancelled or the task is stopping.
    bool Ready();
    // Prepares the wakeup, arms the token and marks the frame suspended: anything in await_suspend
    // that may throw must come before it.
    void Suspend(std::coroutine_handle<> handle);
    const std::shared_ptr<Wakeup>& Wake() const { return _wake; }
    // Marks the frame running and throws if the await was cancelled or failed.
    void Resume();

private:
    TaskCoreBase* _awaiting;
    CancellationToken _token;
    std::shared_ptr<Wakeup> _wake;
    CancellationRegistration _registration;
    bool _canceled = false;
};

}  // namespace detail
}  // namespace engine

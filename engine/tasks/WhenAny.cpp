/*
 * Waits for the first of several tasks by making one wake handle the continuation of them all.
 * FirstDone holds the cores and the token until it is awaited, then moves both into an AnyAwaiter,
 * which looks for a finished task, suspends if there is none and looks again on resuming. WhenAny
 * then awaits the winner itself, so that its failure reaches the caller.
 */
#include "engine/tasks/WhenAny.h"

#include <algorithm>

namespace engine {
namespace detail {

AnyAwaiter::AnyAwaiter(std::vector<std::shared_ptr<TaskCoreBase>> tasks, CancellationToken token,
                       TaskCoreBase& awaiting)
    : _tasks(std::move(tasks)), _context(awaiting, std::move(token)) {
    if (_tasks.empty()) throw std::invalid_argument("waiting for the first of no tasks");
    if (std::any_of(_tasks.begin(), _tasks.end(), [](const auto& t) { return !t; })) {
        throw std::invalid_argument("waiting for the first of tasks that include an empty Task");
    }
}

bool AnyAwaiter::await_ready() {
    if (_context.Ready()) return true;
    return FirstDone() < _tasks.size();
}

void AnyAwaiter::await_suspend(std::coroutine_handle<> handle) {
    // All tasks are checked before any continuation is set, so a refusal leaves every one
    // unchanged. A continuation that has expired or fired does not count as an awaiter.
    for (const auto& task : _tasks) {
        if (auto other = task->continuation.lock(); other && !other->fired) {
            throw std::logic_error(
                "a Task has one awaiter at a time; share results through a CompletionSource");
        }
    }
    EnsureScheduler();
    _context.Suspend(handle);
    for (const auto& task : _tasks) task->continuation = _context.Wake();
}

std::size_t AnyAwaiter::await_resume() {
    _context.Resume();
    return FirstDone();
}

std::size_t AnyAwaiter::FirstDone() const {
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        if (_tasks[i]->IsDone()) return i;
    }
    // The size means that none is done; await_ready relies on this when it tests for a smaller
    // index.
    return _tasks.size();
}

FirstDone::FirstDone(std::vector<std::shared_ptr<TaskCoreBase>> tasks, CancellationToken token)
    : _tasks(std::move(tasks)), _token(std::move(token)) {}

AnyAwaiter FirstDone::MakeAwaiter(TaskCoreBase& awaiting) && {
    return AnyAwaiter(std::move(_tasks), std::move(_token), awaiting);
}

}  // namespace detail

Task<std::size_t> WhenAny(std::vector<Task<void>> tasks, CancellationToken token) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
    const std::size_t index = co_await detail::FirstDone(detail::CoresOf(tasks), std::move(token));
    co_await std::move(tasks[index]);
    co_return index;
}

}  // namespace engine

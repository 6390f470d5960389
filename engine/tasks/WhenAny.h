#pragma once

#include <coroutine>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

template <typename T>
struct WhenAnyResult {
    std::size_t index;  // of the task that ended first
    T value;
};

namespace detail {

class AnyAwaiter {
public:
    AnyAwaiter(std::vector<std::shared_ptr<TaskCoreBase>> tasks, CancellationToken token,
               TaskCoreBase& awaiting);

    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    std::size_t await_resume();

private:
    std::size_t FirstDone() const;

    std::vector<std::shared_ptr<TaskCoreBase>> _tasks;
    AwaitContext _context;
};

// Waits until one of the tasks ends, whatever its outcome, and gives its index (the lowest, if
// several had ended by the time it looks). Takes nothing from the tasks.
class FirstDone {
public:
    FirstDone(std::vector<std::shared_ptr<TaskCoreBase>> tasks, CancellationToken token = {});
    AnyAwaiter MakeAwaiter(TaskCoreBase& awaiting) &&;

private:
    std::vector<std::shared_ptr<TaskCoreBase>> _tasks;
    CancellationToken _token;
};

template <typename T>
std::vector<std::shared_ptr<TaskCoreBase>> CoresOf(const std::vector<Task<T>>& tasks) {
    std::vector<std::shared_ptr<TaskCoreBase>> cores;
    cores.reserve(tasks.size());
    for (const Task<T>& task : tasks) cores.push_back(TaskAccess::Core(task));
    return cores;
}

}  // namespace detail

// Waits for the first task to end and returns its index and value; if it failed or was cancelled,
// that is rethrown. The other tasks are stopped when WhenAny returns (their guards release).
template <typename T>
    requires(!std::is_void_v<T>)
Task<WhenAnyResult<T>> WhenAny(std::vector<Task<T>> tasks, CancellationToken token = {}) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
    const std::size_t index = co_await detail::FirstDone(detail::CoresOf(tasks), std::move(token));
    T value = co_await std::move(tasks[index]);
    co_return WhenAnyResult<T>{index, std::move(value)};
}

Task<std::size_t> WhenAny(std::vector<Task<void>> tasks, CancellationToken token = {});

// The index of the first task to end; values are dropped.
template <typename... Ts>
    requires(sizeof...(Ts) > 1)
Task<std::size_t> WhenAny(Task<Ts>... tasks) {
    std::vector<Task<void>> all;
    (all.push_back(detail::AsVoid(std::move(tasks))), ...);
    return WhenAny(std::move(all));
}

}  // namespace engine

#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

namespace detail {

template <typename T>
struct CompletionValue {
    std::optional<T> value;
};
template <>
struct CompletionValue<void> {};

}  // namespace detail

// The producer side of a Task: any async work (a tween, an HTTP call, an SDK callback) holds one and
// completes it; consumers co_await GetTask(). Awaiters resume on the main loop, in the next timed
// phase. Destroying a source that was never set cancels its awaiters (OperationCanceled), so work
// that dies never leaves a task hanging. Every GetTask() gets its own task, and its own copy of the
// result.
template <typename T = void>
class CompletionSource {
    static_assert(
        std::is_void_v<T> || std::is_copy_constructible_v<T>,
        "CompletionSource<T> hands each task a copy of the result; use a shared_ptr for move-only results");

public:
    CompletionSource() = default;
    CompletionSource(const CompletionSource&) = delete;
    CompletionSource& operator=(const CompletionSource&) = delete;
    CompletionSource(CompletionSource&& other) noexcept
        : _status(other._status), _error(std::move(other._error)), _result(std::move(other._result)),
          _tasks(std::move(other._tasks)) {
        other._status = TaskStatus::Canceled;
        other._tasks.clear();
    }
    CompletionSource& operator=(CompletionSource&& other) noexcept {
        if (this != &other) {
            TrySetCanceled();
            _status = other._status;
            _error = std::move(other._error);
            _result = std::move(other._result);
            _tasks = std::move(other._tasks);
            other._status = TaskStatus::Canceled;
            other._tasks.clear();
        }
        return *this;
    }
    ~CompletionSource() { TrySetCanceled(); }

    // A task that completes with this source; already complete if the source is set.
    Task<T> GetTask() {
        auto core = std::make_shared<detail::TaskCore<T>>();
        if (_status == TaskStatus::Running) {
            std::erase_if(_tasks, [](const auto& weak) { return weak.expired(); });
            _tasks.push_back(core);
        } else {
            Settle(*core);
        }
        return detail::TaskAccess::Make(std::move(core));
    }

    bool IsDone() const { return _status != TaskStatus::Running; }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (IsDone()) return false;
        _result.value.emplace(std::move(value));
        return Complete(TaskStatus::Succeeded, nullptr);
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return Complete(TaskStatus::Succeeded, nullptr);
    }
    bool TrySetException(std::exception_ptr error) { return Complete(TaskStatus::Faulted, std::move(error)); }
    bool TrySetCanceled() { return Complete(TaskStatus::Canceled, nullptr); }

private:
    bool Complete(TaskStatus outcome, std::exception_ptr error) {
        if (IsDone()) return false;
        _status = outcome;
        _error = std::move(error);
        auto tasks = std::move(_tasks);
        _tasks.clear();
        for (auto& weak : tasks) {
            if (auto core = weak.lock()) Settle(*core);
        }
        return true;
    }

    void Settle(detail::TaskCore<T>& core) const {
        if constexpr (!std::is_void_v<T>) {
            if (_status == TaskStatus::Succeeded) core.value.emplace(*_result.value);
        }
        core.Finish(_status, _error);
    }

    TaskStatus _status = TaskStatus::Running;
    std::exception_ptr _error;
    detail::CompletionValue<T> _result;
    std::vector<std::weak_ptr<detail::TaskCore<T>>> _tasks;
};

}  // namespace engine

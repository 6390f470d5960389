#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"
#include "engine/tasks/WhenAny.h"

namespace engine {

// Raised by Timeout when the task did not end in time.
class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(double seconds);
    double Seconds() const { return _seconds; }

private:
    double _seconds;
};

namespace detail {
Task<void> WaitFor(Wait wait);
}

// The task's outcome if it ends within `seconds` of unscaled time; else the task is stopped and
// TimeoutError raised. The token cancels the whole wait (OperationCanceled).
template <typename T>
Task<T> Timeout(Task<T> task, double seconds, CancellationToken token = {}) {
    Task<void> timer = detail::WaitFor(DelayUnscaled(seconds, token));
    std::vector<std::shared_ptr<detail::TaskCoreBase>> racers;
    racers.push_back(detail::TaskAccess::Core(task));
    racers.push_back(detail::TaskAccess::Core(timer));
    const std::size_t first = co_await detail::FirstDone(std::move(racers));
    if (first == 1) {
        co_await std::move(timer);  // rethrows OperationCanceled when the token ended it
        throw TimeoutError(seconds);
    }
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
    } else {
        co_return co_await std::move(task);
    }
}

}  // namespace engine

#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/TaskCore.h"

// Async tasks on the main loop.
//
// A function returning Task<T> is an eager C++20 coroutine: it runs inside the call up to its first
// suspension, and from then on is resumed only by the frame loop (engine::TaskScheduler, in the timed
// phase). It can co_await: another Task, a Wait (Delay, NextFrame, WaitUntil... see Wait.h), a
// CompletionSource's task, a SceneLoad, a Routine, WhenAll/WhenAny/Timeout, and anything with a
// `ToTask()` member or a `ToTask(x)` free function found by argument lookup.
//
// Ownership: the Task handle owns the work. Dropping a Task that is still running stops it at once
// (its frame is destroyed, so its RAII guards release); keep it, co_await it, or hand it to
// Forget(task, name). BindTo(owner) stops it when an object dies; so does awaiting with
// DestroyToken(component). A stopped task's awaiter sees OperationCanceled. A task a component
// starts on itself is bound to it; any other task checks its Refs after each await.
//
// Bridging other async work (tweens, HTTP, SDK callbacks): hold a CompletionSource<T>, return its
// GetTask(), and call TrySetResult/TrySetException when the work ends. If the work object dies first,
// its CompletionSource dies with it and every awaiter gets OperationCanceled. A type that offers
// `Task<T> ToTask()` can then be awaited directly.
namespace engine {

template <typename T = void>
class Task;

namespace detail {

template <typename>
inline constexpr bool AlwaysFalse = false;

template <typename T>
class TaskAwaiter;
template <typename T>
class CancellableTask;
template <typename T>
class TaskPromise;

// Lets this layer's combinators reach a task's shared state.
struct TaskAccess {
    template <typename T>
    static const std::shared_ptr<TaskCore<T>>& Core(const Task<T>& task) {
        return task._core;
    }
    template <typename T>
    static Task<T> Make(std::shared_ptr<TaskCore<T>> core) {
        return Task<T>(std::move(core));
    }
};

// The frame frees itself once it ends (the outcome lives in the shared core), then hands control
// straight to its awaiter.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) const noexcept {
        std::shared_ptr<TaskCoreBase> core = handle.promise().core;
        std::coroutine_handle<> next = core->FinishFrame();
        handle.destroy();
        return next ? next : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <typename T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : core(std::make_shared<TaskCore<T>>()) { core->executing = true; }

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { core->error = std::current_exception(); }

    template <typename A>
    auto await_transform(A&& awaitable) {
        if constexpr (requires(TaskCoreBase& self) { std::forward<A>(awaitable).MakeAwaiter(self); }) {
            return std::forward<A>(awaitable).MakeAwaiter(*core);
        } else if constexpr (requires { std::forward<A>(awaitable).ToTask(); }) {
            return std::forward<A>(awaitable).ToTask().MakeAwaiter(*core);
        } else if constexpr (requires { ToTask(std::forward<A>(awaitable)); }) {
            return ToTask(std::forward<A>(awaitable)).MakeAwaiter(*core);
        } else {
            static_assert(AlwaysFalse<A>,
                          "a Task awaits Tasks, Waits, scene loads, routines and types with ToTask(); "
                          "wrap other async work in a CompletionSource");
        }
    }

    template <typename V>
    std::suspend_never yield_value(V&&) {
        static_assert(AlwaysFalse<V>, "a Task cannot co_yield: use co_await, or write a Routine");
        return {};
    }

    std::shared_ptr<TaskCore<T>> core;
};

template <typename T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    void return_value(T value) { this->core->value.emplace(std::move(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    void return_void() const noexcept {}
};

}  // namespace detail

template <typename T>
class [[nodiscard("a dropped Task stops at once: keep it, co_await it or pass it to Forget")]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    // An empty task (IsValid() is false).
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    Task(Task&& other) noexcept : _core(std::move(other._core)) {}
    // Stops the task this one held, if it was still running.
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _core = std::move(other._core);
        }
        return *this;
    }
    // Stops a task that is still running.
    ~Task() { Release(); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        auto core = std::make_shared<detail::TaskCore<T>>();
        core->value.emplace(std::move(value));
        core->status = TaskStatus::Succeeded;
        return Task(std::move(core));
    }
    static Task CompletedTask()
        requires std::is_void_v<T>
    {
        auto core = std::make_shared<detail::TaskCore<T>>();
        core->status = TaskStatus::Succeeded;
        return Task(std::move(core));
    }
    static Task FromException(std::exception_ptr error) {
        auto core = std::make_shared<detail::TaskCore<T>>();
        core->status = TaskStatus::Faulted;
        core->error = std::move(error);
        return Task(std::move(core));
    }
    static Task FromCanceled() {
        auto core = std::make_shared<detail::TaskCore<T>>();
        core->status = TaskStatus::Canceled;
        return Task(std::move(core));
    }

    bool IsValid() const { return _core != nullptr; }
    // An empty task reads as cancelled.
    TaskStatus Status() const { return _core ? _core->status : TaskStatus::Canceled; }
    bool IsDone() const { return _core && _core->IsDone(); }
    bool IsCompletedSuccessfully() const { return _core && _core->status == TaskStatus::Succeeded; }
    bool IsFaulted() const { return _core && _core->status == TaskStatus::Faulted; }
    bool IsCanceled() const { return _core && _core->status == TaskStatus::Canceled; }
    // The failure of a faulted task (OperationCanceled for a cancelled one), else null.
    std::exception_ptr Exception() const { return _core ? _core->Failure() : nullptr; }

    // The outcome of a finished task: its value, its failure rethrown, or OperationCanceled.
    decltype(auto) Result() const {
        if (!_core) throw std::logic_error("Result of an empty Task");
        if (!_core->IsDone()) throw std::logic_error("Result of a Task that is still running");
        _core->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*_core->value);
    }

    // Stops the task when the owner (a component or a game object) is destroyed; at once if it is dead.
    Task& BindTo(const Object& owner) & {
        if (_core) detail::BindToOwner(_core, owner);
        return *this;
    }
    Task&& BindTo(const Object& owner) && {
        if (_core) detail::BindToOwner(_core, owner);
        return std::move(*this);
    }

    // co_await task.WithCancellation(token): the await throws OperationCanceled when the token fires.
    detail::CancellableTask<T> WithCancellation(CancellationToken token) &;
    detail::CancellableTask<T> WithCancellation(CancellationToken token) &&;

    // Used by co_await inside a Task; an rvalue task is moved into the awaiter.
    detail::TaskAwaiter<T> MakeAwaiter(detail::TaskCoreBase& awaiting) &;
    detail::TaskAwaiter<T> MakeAwaiter(detail::TaskCoreBase& awaiting) &&;

private:
    friend struct detail::TaskAccess;
    friend class detail::TaskPromise<T>;
    explicit Task(std::shared_ptr<detail::TaskCore<T>> core) : _core(std::move(core)) {}

    void Release() {
        if (auto core = std::move(_core)) core->Kill();
    }

    std::shared_ptr<detail::TaskCore<T>> _core;
};

namespace detail {

template <typename T>
class TaskAwaiter {
public:
    TaskAwaiter(std::shared_ptr<TaskCore<T>> awaited, Task<T> keep, CancellationToken token,
                TaskCoreBase& awaiting)
        : _awaited(std::move(awaited)), _keep(std::move(keep)), _context(awaiting, std::move(token)) {}

    bool await_ready() {
        if (!_awaited) throw std::logic_error("awaiting an empty Task");
        if (_context.Ready()) return true;
        return _awaited->IsDone();
    }
    void await_suspend(std::coroutine_handle<> handle) {
        if (auto other = _awaited->continuation.lock(); other && !other->fired) {
            throw std::logic_error(
                "a Task has one awaiter at a time; share results through a CompletionSource");
        }
        EnsureScheduler();
        _context.Suspend(handle);
        _awaited->continuation = _context.Wake();
    }
    T await_resume() {
        _context.Resume();
        _awaited->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            // A task awaited by name may be awaited again later, so it keeps its value when it can.
            if constexpr (std::is_copy_constructible_v<T>) {
                if (!_keep.IsValid()) return *_awaited->value;
            }
            return std::move(*_awaited->value);
        }
    }

private:
    std::shared_ptr<TaskCore<T>> _awaited;
    Task<T> _keep;  // an awaited temporary lives here; declared before the context so it dies after it
    AwaitContext _context;
};

template <typename T>
class [[nodiscard]] CancellableTask {
public:
    CancellableTask(Task<T>* borrowed, Task<T> owned, CancellationToken token)
        : _borrowed(borrowed), _owned(std::move(owned)), _token(std::move(token)) {}

    TaskAwaiter<T> MakeAwaiter(TaskCoreBase& awaiting) && {
        auto core = _borrowed ? TaskAccess::Core(*_borrowed) : TaskAccess::Core(_owned);
        return TaskAwaiter<T>(std::move(core), std::move(_owned), std::move(_token), awaiting);
    }

private:
    Task<T>* _borrowed;
    Task<T> _owned;
    CancellationToken _token;
};

template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
    this->core->frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
    return TaskAccess::Make(this->core);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    this->core->frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
    return TaskAccess::Make(this->core);
}

}  // namespace detail

template <typename T>
detail::CancellableTask<T> Task<T>::WithCancellation(CancellationToken token) & {
    return detail::CancellableTask<T>(this, Task(), std::move(token));
}

template <typename T>
detail::CancellableTask<T> Task<T>::WithCancellation(CancellationToken token) && {
    return detail::CancellableTask<T>(nullptr, std::move(*this), std::move(token));
}

template <typename T>
detail::TaskAwaiter<T> Task<T>::MakeAwaiter(detail::TaskCoreBase& awaiting) & {
    return detail::TaskAwaiter<T>(_core, Task(), CancellationToken(), awaiting);
}

template <typename T>
detail::TaskAwaiter<T> Task<T>::MakeAwaiter(detail::TaskCoreBase& awaiting) && {
    auto core = _core;
    return detail::TaskAwaiter<T>(std::move(core), std::move(*this), CancellationToken(), awaiting);
}

namespace detail {

// A Task<void> with the same outcome, for code that only needs to know how a task ended.
template <typename T>
Task<void> Discard(Task<T> task) {
    (void)co_await std::move(task);
}

template <typename T>
Task<void> AsVoid(Task<T> task) {
    if constexpr (std::is_void_v<T>) {
        return task;
    } else {
        return Discard(std::move(task));
    }
}

}  // namespace detail
}  // namespace engine

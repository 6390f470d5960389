#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"

// Frame-stepped routines.
//
// A function returning Routine is a generator coroutine. It runs only when the RoutineRunner steps
// it (Component::StartRoutine runs the first step inside the call), and its body co_yields what to
// wait for:
//   co_yield nullptr; / NextFrame() / FixedStep()       the next frame
//   co_yield EndOfFrame();                               this frame's last phase
//   co_yield Delay(s); DelayUnscaled(s); DelayRealtime(s); DelayFrames(n); WaitUntil(f); WaitWhile(f)
//   co_yield Other();                                    a nested routine: it runs at once, and this one
//                                                        goes on the moment it ends
//   co_yield LoadAsync();                                a Task; a failure is rethrown at the yield
//   co_yield load;                                       a SceneLoad, until it is done
// Due routines step in the frame's timed phase. Stopping a routine destroys its frames at once,
// innermost first, so scoped guards inside release.
namespace engine {

class [[nodiscard("a Routine does nothing until it is started")]] Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    // Destroys the frame, wherever it stands.
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle GetHandle() const { return _handle; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (auto handle = std::exchange(_handle, {})) handle.destroy();
    }

    Handle _handle;
};

class Routine::promise_type {
public:
    // What the last step asked to wait for; an empty variant means "the next frame".
    using Yielded = std::variant<std::monostate, Wait, Routine, Task<void>>;

    struct YieldAwaiter {
        promise_type* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const {
            if (promise->resumeError) std::rethrow_exception(std::exchange(promise->resumeError, nullptr));
        }
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    YieldAwaiter yield_value(std::nullptr_t) { return Ask(NextFrame()); }
    YieldAwaiter yield_value(Wait wait) { return Ask(std::move(wait)); }
    YieldAwaiter yield_value(Routine nested) { return Ask(std::move(nested)); }
    template <typename T>
    YieldAwaiter yield_value(Task<T> task) {
        return Ask(detail::AsVoid(std::move(task)));
    }
    YieldAwaiter yield_value(std::shared_ptr<SceneLoad> load) {
        return Ask(WaitUntil([load = std::move(load)] { return !load || load->IsDone(); }));
    }

    template <typename A>
    std::suspend_never await_transform(A&&) {
        static_assert(detail::AlwaysFalse<A>, "a Routine waits with co_yield; co_await belongs in a Task");
        return {};
    }

    Yielded yielded;
    // Raised at the yield when the step resumes: a failed nested routine or task.
    std::exception_ptr resumeError;
    std::exception_ptr error;  // escaped the body

private:
    YieldAwaiter Ask(Yielded next) {
        yielded = std::move(next);
        return YieldAwaiter{this};
    }
};

// Runs the routine on its own (no owner) and completes when it ends; its failure is rethrown.
// Stopping the task, or cancelling the token, stops the routine. `co_await SomeRoutine()` in a Task
// uses this.
Task<void> ToTask(Routine routine, CancellationToken token = {});

}  // namespace engine

/*
 * Wraps the task in an observer coroutine that awaits it and absorbs its failure, then parks the
 * observer with the scheduler.
 */
#include "engine/tasks/Forget.h"

#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {
namespace {

Task<void> Observe(Task<void> task, std::string name) {
    try {
        co_await std::move(task);
    } catch (const OperationCanceled&) {
    } catch (const std::exception& e) {
        Log::Exception(e, "task " + name);
    } catch (...) {
        Log::Error("task " + name + " threw a non-standard exception");
    }
}

}  // namespace

void Forget(Task<void> task, std::string name) {
    if (!task.IsValid()) return;
    Task<void> observer = Observe(std::move(task), std::move(name));
    // Tasks start eagerly, so the observer of a finished task is already done here and needs no
    // scheduler.
    if (!observer.IsDone()) TaskScheduler::Get().Keep(std::move(observer));
}

}  // namespace engine

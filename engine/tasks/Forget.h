#pragma once

#include <string>

#include "engine/tasks/Task.h"

namespace engine {

// Lets a task run on with nobody awaiting it: the scheduler holds it until it ends. A failure is
// logged with the name; a cancellation is ignored. Needs an engine unless the task already ended.
void Forget(Task<void> task, std::string name);

template <typename T>
void Forget(Task<T> task, std::string name) {
    Forget(detail::Discard(std::move(task)), std::move(name));
}

}  // namespace engine

/*
 * Forwards to the current engine's scheduler, and so throws when there is no engine.
 */
#include "engine/tasks/DestroyToken.h"

#include "engine/tasks/TaskScheduler.h"

namespace engine {

CancellationToken DestroyToken(const Component& component) {
    return TaskScheduler::Get().DestroyToken(component);
}

}  // namespace engine

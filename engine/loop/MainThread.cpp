/*
 * Hands work to the current engine's queue, with a flag that tells unowned work from work whose
 * owner died.
 */
#include "engine/loop/MainThread.h"

#include "engine/loop/Engine.h"

namespace engine {

void MainThread::Post(std::function<void()> work) { Engine::Current().Post(std::move(work), {}, false); }

void MainThread::Post(std::function<void()> work, const Object& owner) {
    Engine::Current().Post(std::move(work), Ref<Object>(&owner), true);
}

}  // namespace engine

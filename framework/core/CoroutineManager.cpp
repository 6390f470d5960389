/*
 * Holds one registered runner component and forwards routine starts and stops to it. Both look the
 * runner up through Runner, so without a live one a direct start logs an error and returns an
 * empty handle, while a stop does nothing. The waiting calls wrap their callback in a small
 * routine and start it the same way.
 */
#include "framework/core/CoroutineManager.h"

#include <limits>

#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/core/Yielders.h"

namespace framework {
namespace {

engine::Ref<engine::Component>& RegisteredRunner() {
    static framework::ResettableStatic<engine::Ref<engine::Component>> runnerHolder;
    engine::Ref<engine::Component>& runner = runnerHolder.Get();
    return runner;
}

engine::Routine NextUpdate(std::function<void()> callback) {
    co_yield nullptr;
    if (callback) callback();
}

engine::Routine AfterFrames(std::function<void()> callback, int frames) {
    const engine::Wait endOfFrame = engine::EndOfFrame();
    // With frames = 2 this yields twice before the callback; 0 or less never enters the loop.
    while (frames > 0) {
        co_yield endOfFrame;
        --frames;
    }
    if (callback) callback();
}

}  // namespace

void CoroutineManager::Initialize(engine::Component& runner) { RegisteredRunner() = engine::Ref<engine::Component>(&runner); }

bool CoroutineManager::IsInitialized() { return Runner() != nullptr; }

engine::Component* CoroutineManager::Runner() {
    engine::Component* runner = RegisteredRunner().Get();
    // A runner already marked for destruction counts as absent, so no new routine is put on it.
    return runner && !runner->IsPendingDestroy() ? runner : nullptr;
}

void CoroutineManager::LogNotInitialized() { Debugger::LogError("Coroutine Manager is not initialized."); }

engine::RoutineHandle CoroutineManager::StartCoroutine(engine::Routine routine) {
    engine::Component* runner = Runner();
    if (!runner) {
        LogNotInitialized();
        return {};
    }
    return runner->StartRoutine(std::move(routine));
}

// The caller has to run the returned routine, for example through the one-argument overload;
// `routine` is started only from inside it.
engine::Routine CoroutineManager::StartCoroutine(engine::Routine routine, float delay) {
    if (!Runner()) {
        LogNotInitialized();
        co_return;
    }
    // A delay of 0 or less skips the yield, so `routine` starts without a wait.
    if (delay > std::numeric_limits<float>::denorm_min()) co_yield Yielders::Get(delay);
    // The runner may have gone with its scene during the wait.
    if (!Runner()) {
        LogNotInitialized();
        co_return;
    }
    Runner()->StartRoutine(std::move(routine));
}

void CoroutineManager::StopCoroutine(const engine::RoutineHandle& routine) {
    if (engine::Component* runner = Runner()) runner->StopRoutine(routine);
}

void CoroutineManager::StopAllCoroutines() {
    if (engine::Component* runner = Runner()) runner->StopAllRoutines();
}

void CoroutineManager::WaitForNextUpdate(std::function<void()> callback) {
    StartCoroutine(NextUpdate(std::move(callback)));
}

void CoroutineManager::WaitForFrame(std::function<void()> callback, int frames) {
    StartCoroutine(AfterFrames(std::move(callback), frames));
}

void CoroutineManager::Stop() {
    // Must come before the Reset, because StopAllCoroutines finds the runner through the
    // registration that Reset clears.
    StopAllCoroutines();
    RegisteredRunner().Reset();
}

}  // namespace framework

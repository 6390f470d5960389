#pragma once

#include <functional>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace framework {

// Runs frame-stepped routines for code that is not itself a scene component, on the one runner a
// scene's manager registers. With no live runner every start logs "Coroutine Manager is not
// initialized." and does nothing; a scene change ends all its routines with the runner.
class CoroutineManager {
public:
    // Replaces any earlier runner without stopping that one's routines.
    static void Initialize(engine::Component& runner);
    static bool IsInitialized();

    // An empty handle when there is no runner.
    static engine::RoutineHandle StartCoroutine(engine::Routine routine);
    // A routine that, when run, waits `delay` scaled seconds and then starts `routine` on the
    // runner (checking for it before and after the wait).
    static engine::Routine StartCoroutine(engine::Routine routine, float delay);
    static void StopCoroutine(const engine::RoutineHandle& routine);
    static void StopAllCoroutines();

    // Runs the callback during the next frame.
    static void WaitForNextUpdate(std::function<void()> callback);
    // Runs the callback after `frames` ends of frame; at once, inside the call, for 0 or less.
    static void WaitForFrame(std::function<void()> callback, int frames);
    static void WaitForNextFrame(std::function<void()> callback) { WaitForFrame(std::move(callback), 1); }

    // Stops every routine of the runner and unregisters it.
    static void Stop();

private:
    static engine::Component* Runner();
    static void LogNotInitialized();
};

}  // namespace framework

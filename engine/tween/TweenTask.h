#pragma once

#include <memory>

#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenHandle.h"

namespace engine::tween {

// Lets a task `co_await` a tween: true when it completed, false when it was killed (or died with
// its target, after which the awaiting code must check its Refs).
inline Task<bool> ToTask(TweenHandle handle) {
    auto source = std::make_shared<CompletionSource<bool>>();
    if (!handle.IsActive()) {
        source->TrySetResult(handle.IsComplete());
    } else {
        handle.OnFinished([source](bool completed) { source->TrySetResult(completed); });
    }
    return source->GetTask();
}

}  // namespace engine::tween

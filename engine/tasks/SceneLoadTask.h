#pragma once

#include <memory>

#include "engine/scene/SceneManager.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Progress.h"
#include "engine/tasks/Task.h"

namespace engine {

// Awaits a scene load (`co_await load` does the same with no progress or token). Progress is
// reported at once and then whenever it changes, checked once a frame: 0.9, then 1 when done.
Task<void> ToTask(std::shared_ptr<SceneLoad> load, Progress<float> progress = {},
                  CancellationToken token = {});

}  // namespace engine

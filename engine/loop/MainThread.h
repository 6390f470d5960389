#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace engine {

// The main thread's work queue. Items run once per frame, in posting order; an item posted
// while the queue runs waits for the next frame. Items whose owner died are skipped. This is
// the one call that other threads may make.
class MainThread {
public:
    static void Post(std::function<void()> work);
    static void Post(std::function<void()> work, const Object& owner);
};

}  // namespace engine

#pragma once

#include "engine/tasks/Task.h"

namespace game {

// A page that needs the queue to wait while it changes what it shows.
class IDisplayChangeHandler {
public:
    virtual ~IDisplayChangeHandler() = default;
    virtual engine::Task<> OnDisplayChanged() = 0;
};

}  // namespace game

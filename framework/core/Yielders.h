#pragma once

#include "engine/tasks/Wait.h"

namespace framework {

// Shared wait objects, so routines that wait the same few delays over and over reuse one object
// per distinct number of seconds. Entries stay for the rest of the run.
class Yielders {
public:
    static const engine::Wait& Get(float seconds);
    static const engine::Wait& GetRealtime(float seconds);
    static const engine::Wait& EndOfFrame();
    static const engine::Wait& FixedUpdate();
};

}  // namespace framework

#pragma once

#include <string>

#include "engine/scene/Prefab.h"

namespace framework {

// One pool entry as a scene sets it up: callers ask for `id`, the pool starts with `amount`
// instances of `prefab` (whose root carries an IPooledComponent) and may grow by one at a time.
struct PooledItemData {
    std::string id;
    int amount = 0;
    engine::Prefab prefab;
    // Grow by one instance whenever every instance is in use.
    bool expand = false;
    // Skipped when the pools are filled (still used for growth).
    bool disable = false;
};

}  // namespace framework

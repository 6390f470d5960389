#pragma once

#include "engine/core/Math.h"

namespace framework {

// The vector plus the given amounts, for nudging one axis without spelling out the others.
class VectorExtension {
public:
    static constexpr engine::Vector3 Add(engine::Vector3 v, float x = 0, float y = 0, float z = 0) {
        return {v.x + x, v.y + y, v.z + z};
    }
    static constexpr engine::Vector2 Add(engine::Vector2 v, float x = 0, float y = 0) {
        return {v.x + x, v.y + y};
    }
};

}  // namespace framework

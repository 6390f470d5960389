#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace framework {

class GameObjectExtensions {
public:
    // True for a reference that was set and whose object has been destroyed since; false for a
    // live object and for a reference never set.
    static bool IsDestroyed(const engine::Ref<engine::GameObject>& object) {
        return !(object == engine::Ref<engine::GameObject>()) && !object;
    }
};

}  // namespace framework

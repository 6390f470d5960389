#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "game/collectables/ICollectable.h"

namespace game {

// The spawner of flying reward icons of a scene.
class ICollectableService {
public:
    virtual ~ICollectableService() = default;

    // Spawns count icons of the view class (its short name) from start to end; name is the pool
    // id, the view class's name when empty. completed runs when an icon has landed, created when
    // it has been spawned, initialised when its pop-out ended; any of them may be empty.
    virtual engine::Routine Collect(std::string_view viewClass, engine::Vector3 start, engine::Vector3 end,
                                    std::string name, int count, ICollectable::Callback completed,
                                    ICollectable::Callback created, ICollectable::Callback initialised) = 0;
};

}  // namespace game

#pragma once

#include <memory>

#include "game/collectables/ICollectableService.h"

namespace game {

// The locator of the scene's icon spawner. A scene component is held weakly, so once its scene
// is gone the dummy (icons land at once) answers until the next scene installs its own.
class CollectableService {
public:
    static ICollectableService& Current();
    // A scene component. Null is ignored and the previous service stays.
    static void Initialize(ICollectableService* service);
    // A plain service, owned by the locator. Null is ignored.
    static void Initialize(std::shared_ptr<ICollectableService> service);
    // Puts the dummy back.
    static void Reset();
};

}  // namespace game

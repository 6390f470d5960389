#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseComponent.h"
#include "game/collectables/ICollectableService.h"

namespace framework {
class PoolManager;
}

namespace game {

// The scene's spawner of flying reward icons, from the pools of the PoolManager on its own
// object (the last manager made serves every spawn). Without a pool manager, or for a pool that
// gives nothing, an icon lands at once. Destroying it puts the dummy service back if it was the
// installed one, and drops the pools if they were its own.
class CollectableManager : public framework::BaseComponent, public ICollectableService {
public:
    // Set by the scene: where the icons fly (the manager's own object when empty).
    engine::Ref<engine::RectTransform> canvas;

    // Spawns count icons 0.01 s apart and ends after the last one's wait, not when they land.
    engine::Routine Collect(std::string_view viewClass, engine::Vector3 start, engine::Vector3 end,
                            std::string name, int count, ICollectable::Callback completed,
                            ICollectable::Callback created, ICollectable::Callback initialised) override;

    // The pools every manager spawns from; none when no manager with a pool manager lives.
    static framework::PoolManager* Pools();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game

#pragma once

#include "game/collectables/ICollectableService.h"

namespace game {

// The spawner of a scene without one: every icon lands at once, before it is reported as
// created, and the routine ends a frame later.
class DummyCollectableManager final : public ICollectableService {
public:
    engine::Routine Collect(std::string_view viewClass, engine::Vector3 start, engine::Vector3 end,
                            std::string name, int count, ICollectable::Callback completed,
                            ICollectable::Callback created, ICollectable::Callback initialised) override;

    // The same landings without a routine, for a caller that has no routine runner.
    static void LandAtOnce(int count, const ICollectable::Callback& completed,
                           const ICollectable::Callback& created, const ICollectable::Callback& initialised);
};

}  // namespace game

/*
 * Answers a collect request without showing anything, by landing a short-lived dummy for each
 * icon. Collect does this through LandAtOnce and then yields once.
 */
#include "game/collectables/DummyCollectableManager.h"

#include "game/collectables/DummyCollectable.h"

namespace game {

engine::Routine DummyCollectableManager::Collect(std::string_view, engine::Vector3, engine::Vector3,
                                                 std::string, int count, ICollectable::Callback completed,
                                                 ICollectable::Callback created,
                                                 ICollectable::Callback initialised) {
    LandAtOnce(count, completed, created, initialised);
    co_yield nullptr;
}

void DummyCollectableManager::LandAtOnce(int count, const ICollectable::Callback& completed,
                                         const ICollectable::Callback& created,
                                         const ICollectable::Callback& initialised) {
    for (int i = 0; i < count; ++i) {
        // A new object on the stack each turn, so callbacks must not keep the reference.
        DummyCollectable collectable;
        collectable.Initialize({}, {}, completed, initialised);
        // Comes last, so changes made here cannot affect the landing.
        if (created) created(collectable);
    }
}

}  // namespace game

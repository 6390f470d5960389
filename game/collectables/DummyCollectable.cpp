/*
 * Runs both callbacks inside Initialize, so they have finished before the caller goes on.
 */
#include "game/collectables/DummyCollectable.h"

namespace game {

void DummyCollectable::Initialize(engine::Vector3, engine::Vector2, Callback completed,
                                  Callback initialised) {
    if (initialised) initialised(*this);
    if (completed) completed(*this);
}

}  // namespace game

/*
 * Ties a ParticleSimulation to the UI system: enabling registers the emitter with UiSystem and may
 * start play, Advance steps it, and disabling unregisters it.
 */
#include "engine/ui/WorldParticleEmitter.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

WorldParticleEmitter::WorldParticleEmitter() {
    SetRaycastTarget(false);
}

void WorldParticleEmitter::SetSortingOrder(int order) {
    _sortingOrder = order;
    UiSystem::Current().MarkChanged();
}

void WorldParticleEmitter::Advance(float dt) {
    if (Step(dt)) Stopped.Raise();
}

// The rect is ignored: DrawParticles gets only the painter and colour.
void WorldParticleEmitter::Draw(render::Painter& painter, const Rect&) const {
    DrawParticles(painter, DrawColor());
}

void WorldParticleEmitter::OnEnable() {
    Graphic::OnEnable();
    UiSystem::Current().Register(*this);
    if (settings.playOnEnable) Play();
}

void WorldParticleEmitter::OnDisable() {
    Graphic::OnDisable();
    UiSystem::Current().Unregister(*this);
}

}  // namespace engine::ui

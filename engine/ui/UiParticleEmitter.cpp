/*
 * Registers with the UI system while enabled so that Advance is called, raises the finished event
 * when Step returns true, and paints the particles in the graphic's colour.
 */
#include "engine/ui/UiParticleEmitter.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

void UiParticleEmitter::Advance(float dt) {
    if (Step(dt)) LastParticleFinished.Raise();
}

void UiParticleEmitter::Draw(render::Painter& painter, const Rect&) const {
    DrawParticles(painter, DrawColor());
}

void UiParticleEmitter::OnEnable() {
    Graphic::OnEnable();
    UiSystem::Current().Register(*this);
    if (settings.playOnEnable) Play();
}

void UiParticleEmitter::OnDisable() {
    Graphic::OnDisable();
    UiSystem::Current().Unregister(*this);
}

}  // namespace engine::ui

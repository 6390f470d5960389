#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSimulation.h"

namespace engine::ui {

// Particles drawn as part of the UI (confetti, sparkles), in the canvas's draw order.
class UiParticleEmitter final : public Graphic, public ParticleSimulation {
public:
    // Raised once when emission stopped and the last particle died.
    Event<> LastParticleFinished;

    // Steps the particles by dt seconds; the UI system calls it in the animation phase.
    void Advance(float dt);
    void Draw(render::Painter& painter, const Rect& rect) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui

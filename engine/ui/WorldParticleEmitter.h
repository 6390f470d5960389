#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSimulation.h"

namespace engine::ui {

// Particles in the world (a burst where a lock opens), seen through the main camera (world
// units as pixels when there is none). They draw among what the camera shows, by sorting order
// and then farther first, and never as part of a canvas, even when placed under one. Not a tap
// target.
class WorldParticleEmitter final : public Graphic, public ParticleSimulation {
public:
    WorldParticleEmitter();

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    // Raised once when emission stopped and the last particle died (at once, on the next step,
    // after Stop and Clear together).
    Event<> Stopped;

    // Steps the particles by dt seconds; the UI system calls it in the animation phase.
    void Advance(float dt);
    void Draw(render::Painter& painter, const Rect& rect) const override;
    bool DrawsInWorld() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
};

}  // namespace engine::ui

#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/WorldParticleEmitter.h"
#include "framework/pooling/PooledComponent.h"

namespace framework {

// A pooled particle effect in the world that goes back to its pool when its emitter has stopped.
class ParticlePooledItem : public PooledComponent {
public:
    engine::ui::WorldParticleEmitter* Emitter() const { return _emitter.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::WorldParticleEmitter> _emitter;
    engine::EventToken _stoppedToken = 0;
};

}  // namespace framework

/*
 * Subscribes to the emitter's Stopped event on enable and unsubscribes on disable, so a reused
 * instance does not pile up handlers; the event calls Destruct(false).
 */
#include "framework/pooling/ParticlePooledItem.h"

namespace framework {

void ParticlePooledItem::OnEnable() {
    PooledComponent::OnEnable();
    if (!_emitter) _emitter = GetComponent<engine::ui::WorldParticleEmitter>();
    if (_emitter) _stoppedToken = _emitter->Stopped.Subscribe([this] { Destruct(false); }, *this);
}

void ParticlePooledItem::OnDisable() {
    if (_emitter) _emitter->Stopped.Unsubscribe(_stoppedToken);
    _stoppedToken = 0;
    PooledComponent::OnDisable();
}

}  // namespace framework

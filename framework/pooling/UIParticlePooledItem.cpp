/*
 * Sends an effect back to its pool when its emitter reports the last particle finished. The
 * subscription lasts from OnEnable to OnDisable, so each reuse subscribes afresh.
 */
#include "framework/pooling/UIParticlePooledItem.h"

namespace framework {

void UIParticlePooledItem::OnEnable() {
    PooledUIComponent::OnEnable();
    if (!_image) _image = GetComponent<engine::ui::UiParticleEmitter>();
    if (_image) _finishedToken = _image->LastParticleFinished.Subscribe([this] { Destruct(false); }, *this);
}

void UIParticlePooledItem::OnDisable() {
    if (_image) _image->LastParticleFinished.Unsubscribe(_finishedToken);
    _finishedToken = 0;
    SetOverrideSorting(false);
    PooledUIComponent::OnDisable();
}

}  // namespace framework

#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UiParticleEmitter.h"
#include "framework/pooling/PooledUIComponent.h"

namespace framework {

// A pooled UI particle effect that goes back to its pool when its last particle has died.
class UIParticlePooledItem : public PooledUIComponent {
public:
    engine::ui::UiParticleEmitter* Emitter() const { return _image.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::UiParticleEmitter> _image;
    engine::EventToken _finishedToken = 0;
};

}  // namespace framework

#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiParticleEmitter.h"
#include "game/theme/ThemedComponent.h"

namespace game {

// The picture of the particle emitter on the same object, per theme.
class ThemedParticleImage : public ThemedComponent {
public:
    // Set by the scene.
    std::shared_ptr<engine::render::Sprite> light;
    std::shared_ptr<engine::render::Sprite> dark;

    void ApplyTheme(ThemeMode mode) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UiParticleEmitter> _particle;
};

}  // namespace game

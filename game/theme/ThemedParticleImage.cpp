/*
 * Looks up the particle emitter in Awake and hands it the sprite of the current theme.
 */
#include "game/theme/ThemedParticleImage.h"

namespace game {

void ThemedParticleImage::Awake() {
    ThemedComponent::Awake();
    _particle = GetComponent<engine::ui::UiParticleEmitter>();
}

void ThemedParticleImage::ApplyTheme(ThemeMode mode) {
    if (_particle) _particle->SetSprite(mode == ThemeMode::Dark ? dark : light);
}

}  // namespace game

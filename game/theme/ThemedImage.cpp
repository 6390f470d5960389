/*
 * Looks up the image in Awake and swaps its sprite; without an image, nothing happens.
 */
#include "game/theme/ThemedImage.h"

namespace game {

void ThemedImage::Awake() {
    ThemedComponent::Awake();
    _image = GetComponent<engine::ui::Image>();
}

void ThemedImage::ApplyTheme(ThemeMode mode) {
    if (_image) _image->SetSprite(mode == ThemeMode::Dark ? dark : light);
}

}  // namespace game

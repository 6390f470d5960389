/*
 * Looks up the image in Awake and tints it per theme, leaving its sprite alone.
 */
#include "game/theme/ThemedImageColor.h"

namespace game {

void ThemedImageColor::Awake() {
    ThemedComponent::Awake();
    _image = GetComponent<engine::ui::Image>();
}

void ThemedImageColor::ApplyTheme(ThemeMode mode) {
    if (_image) _image->SetColor(mode == ThemeMode::Dark ? dark : light);
}

}  // namespace game

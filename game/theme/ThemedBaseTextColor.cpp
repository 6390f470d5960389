/*
 * Colours the assigned text, using light for any mode except Dark.
 */
#include "game/theme/ThemedBaseTextColor.h"

namespace game {

void ThemedBaseTextColor::ApplyTheme(ThemeMode mode) {
    if (text) text->SetColor(mode == ThemeMode::Dark ? dark : light);
}

}  // namespace game

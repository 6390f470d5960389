/*
 * Passes the theme's colour to the render system, which is shared, not per object.
 */
#include "game/theme/ThemedScreenBars.h"

#include "engine/render/RenderSystem.h"

namespace game {

void ThemedScreenBars::ApplyTheme(ThemeMode mode) {
    engine::render::RenderSystem::Current().SetBarColor(mode == ThemeMode::Dark ? dark : light);
}

}  // namespace game

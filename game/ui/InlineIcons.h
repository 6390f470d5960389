#pragma once

#include "engine/ui/Text.h"
#include "framework/text/TextMeshProSpriteManager.h"

namespace game {

// Lets the text show its "<sprite name=X>" tags as the game's icons, with room for up to `icons`
// of them; the text must then be set through the returned manager.
framework::TextMeshProSpriteManager* AddInlineIcons(engine::ui::Text& text, int icons);

}  // namespace game

#pragma once

#include "engine/core/Color.h"
#include "game/theme/ThemedComponent.h"

namespace game {

// The bars beside the game in a window wider than the game: they take the page colour of the
// scene's background, per theme, while this is active.
class ThemedScreenBars : public ThemedComponent {
public:
    // Set by the scene.
    engine::Color light = engine::Color::White();
    engine::Color dark = engine::Color::Black();

    void ApplyTheme(ThemeMode mode) override;
};

}  // namespace game

#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/theme/ThemedComponent.h"

namespace game {

// A text colour per theme.
class ThemedBaseTextColor : public ThemedComponent {
public:
    // Set by the scene.
    engine::Color light = engine::Color::Black();
    engine::Color dark = engine::Color::White();
    engine::Ref<engine::ui::Text> text;

    void ApplyTheme(ThemeMode mode) override;
};

}  // namespace game

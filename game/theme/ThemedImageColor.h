#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/theme/ThemedComponent.h"

namespace game {

// The colour of the image on the same object, per theme.
class ThemedImageColor : public ThemedComponent {
public:
    // Set by the scene.
    engine::Color light = engine::Color::White();
    engine::Color dark = engine::Color::Black();

    void ApplyTheme(ThemeMode mode) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Image> _image;
};

}  // namespace game

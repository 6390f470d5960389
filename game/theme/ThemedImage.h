#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/theme/ThemedComponent.h"

namespace game {

// The picture of the image on the same object, per theme.
class ThemedImage : public ThemedComponent {
public:
    // Set by the scene.
    std::shared_ptr<engine::render::Sprite> light;
    std::shared_ptr<engine::render::Sprite> dark;

    void ApplyTheme(ThemeMode mode) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Image> _image;
};

}  // namespace game

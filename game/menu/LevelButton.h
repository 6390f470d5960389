#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/theme/ThemedComponent.h"

namespace game {

// One numbered circle of the menu's level road. A hard level shows its marker in red, the level
// to play next is blue, and the others take the plain look of the current theme.
class LevelButton : public ThemedComponent {
public:
    static constexpr const char* HardColor = "#DB4740";
    static constexpr const char* CurrentColor = "#3AB0DB";

    // Set by the scene.
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::GameObject> hard;
    // The circle's sprite on hard levels.
    std::shared_ptr<engine::render::Sprite> light;
    // The plain look per theme: circle, then number.
    engine::Color plainLight = engine::Color::White();
    engine::Color plainDark = engine::Color::Black();
    engine::Color plainTextLight = engine::Color::Black();
    engine::Color plainTextDark = engine::Color::White();

    engine::Color TextColor() const;
    void SetTextColor(engine::Color color);
    engine::Color BackgroundColor() const;
    void SetBackgroundColor(engine::Color color);
    std::string Text() const;
    void SetText(std::string value);

    // Whether the hard marker shows. Setting true also gives the hard look; false only hides it.
    bool IsHard() const;
    void SetIsHard(bool value);
    // The blue look of the level to play next; a hard level keeps its own look.
    bool IsCurrent() const { return _isCurrent; }
    void SetIsCurrent(bool value);

    void ApplyTheme(ThemeMode mode) override;

private:
    void PaintHard();
    void PaintCurrent();

    bool _isCurrent = false;
};

}  // namespace game

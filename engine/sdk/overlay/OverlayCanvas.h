#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace engine::sdk {

// Builds the stand-ins' overlays in the game's UI: a persistent canvas above the game's own, and
// the few widgets they use, in the 1080 x 1920 reference units.
class OverlayCanvas {
public:
    // A root canvas that survives scene loads, drawn and hit-tested at `sortingOrder`.
    static GameObject* Create(const std::string& name, int sortingOrder);
    static ui::Image* AddPanel(GameObject& parent, const std::string& name, Color color, bool rounded);
    static ui::Text* AddText(GameObject& parent, const std::string& name, const std::string& text, float size,
                             Color color);
    // A rounded button with a label; `onClick` runs while `owner` lives.
    static ui::Button* AddButton(GameObject& parent, const std::string& name, const std::string& label,
                                 Color color, std::function<void()> onClick);

    static constexpr Color Ink = Color{0.12f, 0.12f, 0.14f, 1};
    static constexpr Color Paper = Color{0.98f, 0.97f, 0.95f, 1};
    static constexpr Color Accent = Color{0.25f, 0.55f, 0.38f, 1};
    static constexpr Color Muted = Color{0.55f, 0.57f, 0.62f, 1};
};

}  // namespace engine::sdk

#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace framework::zui {
class Popup;
}

namespace game {

class UIButton;

// The shared look of the game's dialogs: the light and dark palette and the pieces every popup
// builder puts together (a stretched holder with a dimmer, a rounded panel that slides up, themed
// labels and buttons).
namespace dialog {

// A light and a dark colour of one part.
struct Pair {
    engine::Color light;
    engine::Color dark;
};
inline constexpr Pair PanelColor{engine::Color::FromBytes(250, 246, 238),
                                 engine::Color::FromBytes(36, 39, 52)};
inline constexpr Pair InkColor{engine::Color::FromBytes(38, 40, 52), engine::Color::FromBytes(238, 236, 230)};
inline constexpr Pair MutedColor{engine::Color::FromBytes(108, 106, 118),
                                 engine::Color::FromBytes(168, 170, 184)};
inline constexpr Pair MainButtonColor{engine::Color::FromBytes(78, 146, 226),
                                      engine::Color::FromBytes(96, 164, 240)};
inline constexpr Pair QuietButtonColor{engine::Color::FromBytes(228, 221, 208),
                                       engine::Color::FromBytes(58, 62, 80)};
inline constexpr Pair MainLabelColor{engine::Color::FromBytes(255, 255, 255),
                                     engine::Color::FromBytes(255, 255, 255)};
inline constexpr float PanelWidth = 880;
inline constexpr float ButtonHeight = 140;

// A child of the given size at an anchored position.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                          engine::Vector2 position);
// An image in the pair's colours, rounded when radius is above 0, following the theme.
engine::ui::Image* Themed(engine::GameObject& object, Pair colors, int radius);
// A centred, wrapping label in the pair's colours that takes no taps.
engine::ui::Text* Label(engine::GameObject& object, const std::string& value, float size, Pair colors,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
UIButton* Button(engine::GameObject* parent, const std::string& name, const std::string& label, Pair colors,
                 Pair labelColors, engine::Vector2 size, engine::Vector2 position, float fontSize = 54);

struct Dialog {
    engine::GameObject* object = nullptr;
    engine::GameObject* panel = nullptr;
    framework::zui::Popup* holder = nullptr;
    UIButton* close = nullptr;
};

// The popup object with its holder animating a dimmer and an empty panel that slides up; a panel
// that takes no taps lets them through to the dimmer.
Dialog MakeDialogFrame(engine::GameObject* parent, const std::string& name, float height, bool panelTakesTaps);
// The frame's panel with a title, a body (left out when empty) and a close control; the caller adds its buttons to the panel, then the popup component.
Dialog MakeDialog(engine::GameObject* parent, const std::string& name, float height, int buttonRows,
                  const std::string& title, const std::string& body);
// The vertical centre of a button row, counted from the panel's bottom.
float ButtonRow(float height, int row);

}  // namespace dialog
}  // namespace game

#include "game/scenes/GeneralPopups.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/zui/Popup.h"
#include "framework/zui/UIElement.h"
#include "game/popups/ConnectionLostPopup.h"
#include "game/popups/DarkModePopup.h"
#include "game/popups/HowToPlayPopup.h"
#include "game/popups/UpdatePopup.h"
#include "game/theme/ThemedImageColor.h"
#include "game/theme/ThemedTextColor.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using framework::zui::MotionType;
using framework::zui::ScreenSides;
using framework::zui::UIElement;

// Light and dark pairs: panel, ink, muted ink, the main button and the quiet one.
struct Pair {
    Color light;
    Color dark;
};
constexpr Pair PanelColor{Color::FromBytes(250, 246, 238), Color::FromBytes(36, 39, 52)};
constexpr Pair InkColor{Color::FromBytes(38, 40, 52), Color::FromBytes(238, 236, 230)};
constexpr Pair MutedColor{Color::FromBytes(108, 106, 118), Color::FromBytes(168, 170, 184)};
constexpr Pair MainButtonColor{Color::FromBytes(78, 146, 226), Color::FromBytes(96, 164, 240)};
constexpr Pair QuietButtonColor{Color::FromBytes(228, 221, 208), Color::FromBytes(58, 62, 80)};
constexpr Pair MainLabelColor{Color::FromBytes(255, 255, 255), Color::FromBytes(255, 255, 255)};
constexpr float PanelWidth = 880;
constexpr float ButtonHeight = 140;

GameObject* Child(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(position);
    return object;
}

engine::ui::Image* Themed(GameObject& object, Pair colors, int radius) {
    auto* image = object.AddComponent<engine::ui::Image>();
    if (radius > 0) {
        image->SetSprite(engine::render::Shapes::RoundedRect(4 * radius, 4 * radius, radius));
        image->SetType(engine::ui::ImageType::Sliced);
    }
    auto* themed = object.AddComponent<ThemedImageColor>();
    themed->light = colors.light;
    themed->dark = colors.dark;
    return image;
}

engine::ui::Text* Label(GameObject& object, const std::string& value, float size, Pair colors) {
    auto* text = object.AddComponent<engine::ui::Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetWrapping(true);
    text->SetRaycastTarget(false);
    auto* themed = object.AddComponent<ThemedTextColor>();
    themed->light = colors.light;
    themed->dark = colors.dark;
    return text;
}

UIButton* Button(GameObject* parent, const std::string& name, const std::string& label, Pair colors,
                 Pair labelColors, Vector2 size, Vector2 position) {
    GameObject* object = Child(name, parent, size, position);
    Themed(*object, colors, 44);
    object->AddComponent<engine::ui::Button>();
    GameObject* labelObject = GameObject::Create("Label", object);
    labelObject->Transform().Stretch();
    Label(*labelObject, label, 54, labelColors)->SetStyle(engine::ui::FontStyle::Bold);
    return object->AddComponent<UIButton>();
}

struct Dialog {
    GameObject* object = nullptr;
    GameObject* panel = nullptr;
    framework::zui::Popup* holder = nullptr;
    UIButton* close = nullptr;
};

// The popup object with its holder, the dimmer and the panel with a title, a body and a close
// control; the caller adds its buttons to the panel, then the popup component.
Dialog MakeDialog(GameObject* parent, const std::string& name, float height, int buttonRows,
                  const std::string& title, const std::string& body) {
    Dialog dialog;
    dialog.object = GameObject::Create(name, parent);
    dialog.object->Transform().Stretch();
    dialog.holder = dialog.object->AddComponent<framework::zui::Popup>();

    GameObject* dimmer = GameObject::Create("Dimmer", dialog.object);
    dimmer->Transform().Stretch();
    dimmer->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.6f});
    auto* fade = dimmer->AddComponent<UIElement>();
    fade->movementSection.useSection = false;
    fade->opacitySection.useSection = true;
    fade->opacitySection.hideType = MotionType::Linear;
    fade->hidingDuration = 0.3f;
    fade->showingDuration = 0.3f;

    dialog.panel = Child("Panel", dialog.object, {PanelWidth, height}, {0, 0});
    Themed(*dialog.panel, PanelColor, 48);
    auto* slide = dialog.panel->AddComponent<UIElement>();
    slide->hidingPosition = ScreenSides::Bottom;
    slide->movementSection.hideType = MotionType::EaseOut;
    slide->hidingDuration = 0.4f;
    slide->showingDuration = 0.4f;

    const float top = height / 2;
    Label(*Child("Title", dialog.panel, {PanelWidth - 200, 120}, {0, top - 110}), "<b>" + title + "</b>", 68,
          InkColor);
    // The body fills what the title and the button rows leave.
    const float bodyTop = top - 190;
    const float bodyBottom = -top + 60 + static_cast<float>(buttonRows) * (ButtonHeight + 30);
    Label(*Child("Body", dialog.panel, {PanelWidth - 120, bodyTop - bodyBottom},
                 {0, (bodyTop + bodyBottom) / 2}),
          body, 46, MutedColor);

    dialog.close = Button(dialog.panel, "Close", "X", QuietButtonColor, InkColor, {100, 100},
                          {PanelWidth / 2 - 80, top - 80});
    dialog.holder->animatedElements = {fade, slide};
    return dialog;
}

float ButtonRow(float height, int row) {
    return -height / 2 + 110 + static_cast<float>(row) * (ButtonHeight + 30);
}

}  // namespace

ConnectionLostPopup* BuildConnectionLostPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 720;
    Dialog dialog = MakeDialog(parent, "ConnectionLostPopup", height, 1, "No connection",
                               "Quadrelle needs the internet to start. Check your connection and try again.");
    UIButton* ok = Button(dialog.panel, "OK", "OK", MainButtonColor, MainLabelColor, {520, ButtonHeight},
                          {0, ButtonRow(height, 0)});
    auto* popup = dialog.object->AddComponent<ConnectionLostPopup>();
    popup->closeButton = dialog.close;
    popup->okButton = ok;
    return popup;
}

UpdatePopup* BuildUpdatePopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 860;
    Dialog dialog = MakeDialog(parent, "UpdatePopup", height, 2, "Update available",
                               "A new version of Quadrelle is ready, with new puzzles and fixes.");
    // Only a skip can close it: a mandatory update may not be passed.
    dialog.close->GetGameObject().SetActive(false);
    UIButton* ok = Button(dialog.panel, "Update", "Update", MainButtonColor, MainLabelColor,
                          {520, ButtonHeight}, {0, ButtonRow(height, 1)});
    UIButton* skip = Button(dialog.panel, "Skip", "Not now", QuietButtonColor, InkColor, {520, ButtonHeight},
                            {0, ButtonRow(height, 0)});
    auto* popup = dialog.object->AddComponent<UpdatePopup>();
    popup->okButton = ok;
    popup->skipButton = skip;
    return popup;
}

HowToPlayPopup* BuildHowToPlayPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1200;
    Dialog dialog = MakeDialog(parent, "HowToPlayPopup", height, 0, "How to play",
                               "Sixteen words hide four groups of four.\n\n"
                               "Tap four words that share something, then Submit.\n\n"
                               "A wrong guess costs a mistake; find all four groups to win.");
    auto* popup = dialog.object->AddComponent<HowToPlayPopup>();
    popup->closeButton = dialog.close;
    return popup;
}

DarkModePopup* BuildDarkModePopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 860;
    Dialog dialog = MakeDialog(parent, "DarkModePopup", height, 2, "Try dark mode?",
                               "Easier on the eyes at night. You can change it any time in the settings.");
    dialog.close->GetGameObject().SetActive(false);
    UIButton* switchButton = Button(dialog.panel, "Switch", "Switch", MainButtonColor, MainLabelColor,
                                    {520, ButtonHeight}, {0, ButtonRow(height, 1)});
    UIButton* keep = Button(dialog.panel, "Keep", "Keep light", QuietButtonColor, InkColor,
                            {520, ButtonHeight}, {0, ButtonRow(height, 0)});
    auto* popup = dialog.object->AddComponent<DarkModePopup>();
    popup->switchButton = switchButton;
    popup->keepButton = keep;
    return popup;
}

}  // namespace game

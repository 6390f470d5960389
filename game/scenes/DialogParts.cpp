/*
 * Builds the parts that the popups and pages are composed of, from a positioned child up to a
 * whole dialog. Child makes the object, Themed and Label add a graphic together with a component
 * holding its two theme colours, and Button combines all three. MakeDialogFrame sets up the
 * animated shell, and MakeDialog fills it with a title, an optional body and a close control.
 * MakeDialog and ButtonRow share the same row spacing, so a change to one must be made in the
 * other.
 */
#include "game/scenes/DialogParts.h"

#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/zui/Popup.h"
#include "framework/zui/UIElement.h"
#include "game/theme/ThemedImageColor.h"
#include "game/theme/ThemedTextColor.h"
#include "game/ui/UIButton.h"

namespace game::dialog {

using engine::GameObject;
using engine::Vector2;
using framework::zui::MotionType;
using framework::zui::ScreenSides;
using framework::zui::UIElement;

GameObject* Child(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(position);
    return object;
}

// Sets no colour on the image itself; ThemedImageColor carries both. The image is returned so that
// callers can go on to adjust it, mostly to turn its taps off.
engine::ui::Image* Themed(GameObject& object, Pair colors, int radius) {
    auto* image = object.AddComponent<engine::ui::Image>();
    if (radius > 0) {
        // Corners and a two-pixel middle: slicing stretches the middle, so a larger one would only
        // cost painting (a 260 radius took a megapixel).
        image->SetSprite(engine::render::Shapes::RoundedRect(2 * radius + 2, 2 * radius + 2, radius));
        image->SetType(engine::ui::ImageType::Sliced);
    }
    auto* themed = object.AddComponent<ThemedImageColor>();
    themed->light = colors.light;
    themed->dark = colors.dark;
    return image;
}

engine::ui::Text* Label(GameObject& object, const std::string& value, float size, Pair colors,
                        engine::ui::TextAnchor alignment) {
    auto* text = object.AddComponent<engine::ui::Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetWrapping(true);
    text->SetRaycastTarget(false);
    auto* themed = object.AddComponent<ThemedTextColor>();
    themed->light = colors.light;
    themed->dark = colors.dark;
    return text;
}

// The label is stretched over the button and takes no taps, so the whole face responds. Nothing is
// subscribed; the caller does that through the returned UIButton.
UIButton* Button(GameObject* parent, const std::string& name, const std::string& label, Pair colors,
                 Pair labelColors, Vector2 size, Vector2 position, float fontSize) {
    GameObject* object = Child(name, parent, size, position);
    Themed(*object, colors, 44);
    object->AddComponent<engine::ui::Button>();
    GameObject* labelObject = GameObject::Create("Label", object);
    labelObject->Transform().Stretch();
    Label(*labelObject, label, fontSize, labelColors)->SetStyle(engine::ui::FontStyle::Bold);
    return object->AddComponent<UIButton>();
}

// Leaves close null, since only MakeDialog creates that control. The popup component itself is
// also left to the caller, who adds it to the returned object.
Dialog MakeDialogFrame(GameObject* parent, const std::string& name, float height, bool panelTakesTaps) {
    Dialog dialog;
    dialog.object = GameObject::Create(name, parent);
    dialog.object->Transform().Stretch();
    dialog.holder = dialog.object->AddComponent<framework::zui::Popup>();

    // Created before the panel so that it lies behind it.
    GameObject* dimmer = GameObject::Create("Dimmer", dialog.object);
    dimmer->Transform().Stretch();
    dimmer->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.6f});
    auto* fade = dimmer->AddComponent<UIElement>();
    // The dimmer only fades: with movement off it keeps covering the screen while the panel
    // slides.
    fade->movementSection.useSection = false;
    fade->opacitySection.useSection = true;
    fade->opacitySection.hideType = MotionType::Linear;
    fade->hidingDuration = 0.3f;
    fade->showingDuration = 0.3f;

    dialog.panel = Child("Panel", dialog.object, {PanelWidth, height}, {0, 0});
    Themed(*dialog.panel, PanelColor, 48)->SetRaycastTarget(panelTakesTaps);
    auto* slide = dialog.panel->AddComponent<UIElement>();
    slide->hidingPosition = ScreenSides::Bottom;
    slide->movementSection.hideType = MotionType::EaseOut;
    slide->hidingDuration = 0.4f;
    slide->showingDuration = 0.4f;
    // The holder animates just the elements listed here, so a further moving part has to be added
    // to this list.
    dialog.holder->animatedElements = {fade, slide};
    return dialog;
}

Dialog MakeDialog(GameObject* parent, const std::string& name, float height, int buttonRows,
                  const std::string& title, const std::string& body) {
    Dialog dialog = MakeDialogFrame(parent, name, height, true);
    const float top = height / 2;
    Label(*Child("Title", dialog.panel, {PanelWidth - 200, 120}, {0, top - 110}), "<b>" + title + "</b>", 68,
          InkColor);
    // The body fills what the title and the button rows leave.
    const float bodyTop = top - 190;
    // Each button row takes 140 + 30 = 170. A 900 high dialog with two rows has its body from 260
    // down to -450 + 60 + 340 = -50, which is 310 high. In general that is height - 250 - 170 per
    // row, so the height must exceed this sum whenever there is a body.
    const float bodyBottom = -top + 60 + static_cast<float>(buttonRows) * (ButtonHeight + 30);
    if (!body.empty()) {
        Label(*Child("Body", dialog.panel, {PanelWidth - 120, bodyTop - bodyBottom},
                     {0, (bodyTop + bodyBottom) / 2}),
              body, 46, MutedColor);
    }

    // Its right and top edges both end 30 inside the panel.
    dialog.close = Button(dialog.panel, "Close", "X", QuietButtonColor, InkColor, {100, 100},
                          {PanelWidth / 2 - 80, top - 80});
    return dialog;
}

// Row 0 is the lowest, and higher rows stack upwards. For a height of 900, row 0 is at -340 and
// row 1 at -170; a button 140 high in row 0 leaves 40 below it.
float ButtonRow(float height, int row) {
    return -height / 2 + 110 + static_cast<float>(row) * (ButtonHeight + 30);
}

}  // namespace game::dialog

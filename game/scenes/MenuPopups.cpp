/*
 * Builds the settings dialog, the out of lives dialog and the items bubble as object trees, and
 * attaches to each the component that runs it. The two dialogs start from the shared dialog frame
 * and place their parts by offsets from the panel's middle; the bubble is put together from plain
 * objects. In each builder the parts come first, then the component is given pointers to them and
 * returned. No tap handler is connected here: the components receive the buttons and toggles
 * instead.
 */
#include "game/scenes/MenuPopups.h"

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/text/TextMeshProAdapter.h"
#include "game/bubble/BubbleItemComponent.h"
#include "game/bubble/BubbleItemContainer.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/lives/OutOfLivesPopup.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/TableIcon.h"
#include "game/scenes/TextFitting.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

using dialog::Button;
using dialog::ButtonHeight;
using dialog::Child;
using dialog::Dialog;
using dialog::InkColor;
using dialog::Label;
using dialog::MainButtonColor;
using dialog::MutedColor;
using dialog::PanelColor;
using dialog::PanelWidth;
using dialog::Pair;
using dialog::QuietButtonColor;
using dialog::Themed;

// Beyond the shared dialog palette.
constexpr Pair SwitchOffColor{Color::FromBytes(206, 200, 188), Color::FromBytes(70, 74, 94)};
// A single colour and not a pair, so the check is the same green in both themes.
constexpr Color CheckColor = Color::FromBytes(76, 203, 107);
constexpr Pair SlotColor{Color::FromBytes(232, 224, 210), Color::FromBytes(56, 60, 78)};
constexpr Pair AdButtonColor{Color::FromBytes(240, 168, 58), Color::FromBytes(236, 160, 56)};
constexpr Color HeartColor = Color::FromBytes(226, 76, 84);
constexpr Pair BubbleEdgeColor{Color::FromBytes(206, 196, 178), Color::FromBytes(72, 77, 98)};
// Sets both how far the inner fills are inset and how much smaller the inner corner radius is, so
// the two stay in step.
constexpr float BubbleEdge = 4;

// A dialog with a title and no body text; the caller fills its panel.
Dialog MakeDialog(GameObject* parent, const std::string& name, float height, const std::string& title) {
    return dialog::MakeDialog(parent, name, height, 0, title, "");
}


// A labelled check box across the panel: an empty box, and the check the toggle shows while on.
engine::ui::Toggle* SwitchRow(GameObject* panel, const std::string& name, const std::string& label, float y) {
    // The y counts from the panel's middle. The row is 120 narrower than the panel, which leaves
    // 60 on either side.
    GameObject* row = Child(name, panel, {PanelWidth - 120, 110}, {0, y});
    Label(*Child("Label", row, {560, 110}, {-120, 0}), label, 52, InkColor,
          engine::ui::TextAnchor::MiddleLeft);

    // Half the row's width less half the box, 104 / 2 = 52, brings the box flush with the row's
    // right end.
    GameObject* box = Child("Switch", row, {104, 104}, {(PanelWidth - 120) / 2 - 52, 0});
    auto* boxImage = Themed(*box, SwitchOffColor, 30);
    GameObject* check = Child("Check", box, {92, 92}, {0, 0});
    engine::ui::Image* checkImage = TableIcon(*check, "check", CheckColor);

    auto* toggle = box->AddComponent<engine::ui::Toggle>();
    // With no transition the toggle leaves the box's colour alone, so the themed colour stays in
    // place whatever the state.
    toggle->SetTransition(engine::ui::Selectable::Transition::None);
    toggle->SetTargetGraphic(boxImage);
    toggle->SetGraphic(checkImage);
    return toggle;
}

}  // namespace

SettingsPopup* BuildSettingsPopup(GameObject* parent) {
    // Held until the function returns, so every object and component of the popup is created
    // inside this scope.
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1420;
    const float top = height / 2;
    Dialog dialog = MakeDialog(parent, "SettingsPopup", height, "Settings");
    GameObject* panel = dialog.panel;

    // With a height of 1420 the top is 710, so the rows stand at 460, 335, 210, 85 and -40; a step
    // of 125 leaves 15 between rows that are 110 high.
    const float firstRow = top - 250;
    const float rowStep = 125;
    engine::ui::Toggle* sound = SwitchRow(panel, "Sound", "Sound", firstRow);
    engine::ui::Toggle* music = SwitchRow(panel, "Music", "Music", firstRow - rowStep);
    engine::ui::Toggle* haptic = SwitchRow(panel, "Haptics", "Vibration", firstRow - 2 * rowStep);
    engine::ui::Toggle* notification =
        SwitchRow(panel, "Notifications", "Notifications", firstRow - 3 * rowStep);
    engine::ui::Toggle* darkMode = SwitchRow(panel, "DarkMode", "Dark mode", firstRow - 4 * rowStep);

    // One more step down and 40 extra: 460 - 625 - 40 = -205, the middle of the first line of
    // buttons. A sixth switch would need another multiplier here and a taller dialog.
    const float buttonsTop = firstRow - 5 * rowStep - 40;
    // Two halves and the gap of 30 between them, 15 on each side of the middle, add up to
    // PanelWidth - 120, the width of the switch rows and of the quit button.
    const float halfWidth = (PanelWidth - 150) / 2;
    UIButton* howToPlay = Button(panel, "HowToPlay", "How to play", MainButtonColor, dialog::MainLabelColor,
                                 {halfWidth, ButtonHeight}, {-(halfWidth / 2 + 15), buttonsTop}, 48);
    UIButton* mail = Button(panel, "Support", "Support", QuietButtonColor, InkColor,
                            {halfWidth, ButtonHeight}, {halfWidth / 2 + 15, buttonsTop}, 48);
    UIButton* quit = Button(panel, "Quit", "Quit level", QuietButtonColor, InkColor,
                            {PanelWidth - 120, ButtonHeight}, {0, buttonsTop - ButtonHeight - 30}, 48);

    // 80 above the panel's lower edge: -710 + 80 = -630. The version line stands at -594 and the
    // id at -644, with Copy at -620 beside them.
    const float footer = -top + 80;
    engine::ui::Text* version = Label(*Child("Version", panel, {620, 50}, {-60, footer + 36}), "", 32,
                                      MutedColor, engine::ui::TextAnchor::MiddleLeft);
    // Up to a gap before Copy; a long id shrinks on its one line rather than breaking after "ID:".
    engine::ui::Text* id = Label(*Child("Id", panel, {590, 50}, {-75, footer - 14}), "", 27, MutedColor,
                                 engine::ui::TextAnchor::MiddleLeft);
    FitOnOneLine(*id, 18);
    UIButton* copy = Button(panel, "Copy", "Copy", QuietButtonColor, InkColor, {150, 80},
                            {PanelWidth / 2 - 120, footer + 10}, 34);

    // The component goes on the dialog's outer object, not on the panel that holds the parts.
    auto* popup = dialog.object->AddComponent<SettingsPopup>();
    popup->closeButton = dialog.close;
    popup->soundToggle = sound;
    popup->musicToggle = music;
    popup->hapticToggle = haptic;
    popup->notificationToggle = notification;
    popup->darkModeToggle = darkMode;
    popup->howToPlayButton = howToPlay;
    popup->mailButton = mail;
    popup->quitButton = quit;
    popup->versionText = version;
    popup->idText = id;
    popup->copyButton = copy;
    return popup;
}

// Places the hearts and texts from the top down and the two buttons from the bottom up, so a
// change of height only alters the free space between the two groups.
OutOfLivesPopup* BuildOutOfLivesPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1160;
    const float top = height / 2;
    Dialog dialog = MakeDialog(parent, "OutOfLivesPopup", height, "Out of lives");
    GameObject* panel = dialog.panel;

    std::vector<engine::Ref<engine::ui::Image>> hearts;
    GameObject* row = Child("Hearts", panel, {PanelWidth - 120, 200}, {0, top - 300});
    // The offset i - 1 puts three slots at -210, 0 and 210; another number of lives would need
    // another offset to stay centred.
    for (int i = 0; i < OutOfLivesPopup::CoinLives; ++i) {
        GameObject* slot =
            Child("Slot" + std::to_string(i), row, {170, 170}, {static_cast<float>(i - 1) * 210, 0});
        // A radius of 85 is half of the slot's 170, which makes the slot a circle.
        Themed(*slot, SlotColor, 85)->SetRaycastTarget(false);
        GameObject* heart = Child("Heart", slot, {130, 130}, {0, 0});
        // Hearts are stored from left to right, one for each slot. They start inactive, so the
        // slots look empty at first.
        hearts.emplace_back(TableIcon(*heart, "life", HeartColor));
        heart->SetActive(false);
    }

    Label(*Child("Caption", panel, {PanelWidth - 120, 70}, {0, top - 470}), "Refill your lives to", 46,
          MutedColor);
    engine::ui::Text* maxLife =
        Label(*Child("MaxLife", panel, {200, 110}, {0, top - 560}), "3", 88, InkColor);
    maxLife->SetStyle(engine::ui::FontStyle::Bold);

    // Counted from the lower edge: the ad button's middle is at -580 + 110 = -470, and this button
    // stands one button height and a gap of 30 above it.
    const float fillY = -top + 110 + ButtonHeight + 30;
    UIButton* fill =
        Button(panel, "Refill", "", MainButtonColor, dialog::MainLabelColor, {620, ButtonHeight}, {0, fillY});
    // Relies on Button naming its text child "Label".
    GameObject* fillLabel = fill->GetGameObject().Find("Label");
    // Label, coin and price share the button's width of 620: the label's anchors end at 341, the
    // coin covers about 349 to 419 and the price about 423 to 593.
    fillLabel->Transform().SetAnchors({0, 0}, {0.55f, 1});
    fillLabel->GetComponent<engine::ui::Text>()->SetText("Refill");
    GameObject* coin = Child("Coin", &fill->GetGameObject(), {70, 70}, {0, 0});
    coin->Transform().SetAnchors({0.62f, 0.5f}, {0.62f, 0.5f});
    TableIcon(*coin, "coin", Color::FromBytes(246, 196, 64));
    GameObject* priceObject = Child("Price", &fill->GetGameObject(), {170, ButtonHeight}, {0, 0});
    priceObject->Transform().SetAnchors({0.82f, 0.5f}, {0.82f, 0.5f});
    engine::ui::Text* price = Label(*priceObject, "", 54, dialog::MainLabelColor);
    price->SetStyle(engine::ui::FontStyle::Bold);

    UIButton* watch = Button(panel, "Watch", "Watch an ad: +1 life", AdButtonColor, dialog::MainLabelColor,
                             {620, ButtonHeight}, {0, -top + 110}, 48);

    auto* popup = dialog.object->AddComponent<OutOfLivesPopup>();
    popup->closeButton = dialog.close;
    // The list is moved into the popup, so the local one must not be used after this.
    popup->hearts = std::move(hearts);
    popup->maxLifeText = maxLife;
    popup->fillLifePriceText = price;
    popup->fillButton = fill;
    popup->watchButton = watch;
    return popup;
}

// Nests the bubble in three levels: a stretched root whose group fades everything together, a
// container without size that marks the point, and a body that stands above it.
ItemsBubbleComponent* BuildItemsBubble(GameObject* parent) {
    BubbleItemComponent::RegisterTemplate();
    engine::Engine::BuildScope build(engine::Engine::Current());
    GameObject* root = GameObject::Create("ItemsBubble", parent);
    root->Transform().Stretch();
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    // Alpha 0 hides the bubble while its objects stay active.
    group->SetAlpha(0);
    // A tooltip: taps go through to what is under it.
    group->SetBlocksRaycasts(false);

    GameObject* containerObject = Child("Container", root, {0, 0}, {0, 0});
    auto* container = containerObject->AddComponent<BubbleItemContainer>();

    // The body grows around its items from its bottom middle, above the point.
    GameObject* body = Child("Body", containerObject, {0, 0}, {0, 44});
    body->Transform().SetPivot({0.5f, 0});
    // The panel colour is the page's too: an edge keeps the bubble apart from what it covers.
    Themed(*body, BubbleEdgeColor, 40);
    auto* layout = body->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetPadding({28, 28, 22, 22});
    layout->SetSpacing(12);
    layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    // The body is created with no size of its own; the fitter gives it the size the layout group
    // asks for, so it follows its items.
    auto* fitter = body->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);

    // The arrow lies under the body's fill, so only its point shows, edged like the body.
    GameObject* arrow = Child("Arrow", body, {48, 48}, {0, 0});
    // The arrow is centred on the body's lower edge, 44 above the point. Turned by 45 degrees, its
    // half diagonal is 48 * 0.707, about 34, so the tip ends about 10 above the point.
    arrow->Transform().SetAnchors({0.5f, 0}, {0.5f, 0});
    arrow->Transform().SetLocalRotation(45);
    // Without this the layout group would treat the arrow as one more item, widen the body for it
    // and move it into the row.
    arrow->AddComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(true);
    Themed(*arrow, BubbleEdgeColor, 0);
    GameObject* arrowFill = Child("Fill", arrow, {0, 0}, {0, 0});
    arrowFill->Transform().Stretch();
    arrowFill->Transform().SetOffsetMin({BubbleEdge, BubbleEdge});
    arrowFill->Transform().SetOffsetMax({-BubbleEdge, -BubbleEdge});
    Themed(*arrowFill, PanelColor, 0);
    // Has to come after the arrow and before the text: later siblings draw over earlier ones, so
    // it covers the arrow's upper half and stays under the content.
    GameObject* fill = Child("Fill", body, {0, 0}, {0, 0});
    fill->Transform().Stretch();
    fill->Transform().SetOffsetMin({BubbleEdge, BubbleEdge});
    fill->Transform().SetOffsetMax({-BubbleEdge, -BubbleEdge});
    fill->AddComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(true);
    // 40 - 4 = 36 gives the inner corners the same centre as the outer ones, so the edge is as
    // wide around the corners as along the sides.
    Themed(*fill, PanelColor, 40 - static_cast<int>(BubbleEdge));

    GameObject* textObject = Child("Text", body, {620, 80}, {0, 0});
    engine::ui::Text* line = Label(*textObject, "", 44, InkColor);
    line->SetWrapping(false);
    // Repeats the text object's own size of 620 by 80 for the layout, so the two must change
    // together.
    textObject->AddComponent<engine::ui::LayoutElement>()->SetPreferredSize(620, 80);
    auto* adapter = textObject->AddComponent<framework::TextMeshProAdapter>();
    adapter->SetTarget(line);
    // Starts inactive, so the body begins without a text; whatever shows one has to activate this
    // object.
    textObject->SetActive(false);

    auto* bubble = root->AddComponent<ItemsBubbleComponent>();
    bubble->group = group;
    bubble->parent = &body->Transform();
    bubble->arrow = &arrow->Transform();
    bubble->rewardsContainer = container;
    bubble->text = adapter;
    // The container and the bubble must point at the same body, the one that is resized to fit its
    // contents.
    container->parent = &body->Transform();
    return bubble;
}

}  // namespace game

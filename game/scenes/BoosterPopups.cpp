/*
 * Builds the popup in code: a dialog frame, a vertical stack of parts inside its panel, then the
 * popup component that receives references to those parts. Texts such as the amount, explanation
 * and price start empty and the icons start as plain circles, since the component is what fills
 * them later. The stack decides the position of each part and the panel takes its height from the
 * stack, so a part can be shown or hidden without moving the others by hand.
 */
#include "game/scenes/BoosterPopups.h"

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/boosters/AddBoosterPopup.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/StorePopups.h"
#include "game/scenes/TableIcon.h"
#include "game/store/IapBoosterPackItem.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

using namespace dialog;

constexpr Color CoinColor = Color::FromBytes(246, 196, 64);
constexpr Color BoosterStandIn = Color::FromBytes(120, 172, 236);

// A drawn circle that takes no taps; the popup or the coin load puts the real icon in.
engine::ui::Image* StandIn(GameObject& object, Color color) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetSprite(engine::render::Shapes::Circle(96));
    image->SetColor(color);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

AddBoosterPopup* BuildAddBoosterPopup(GameObject* popups) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    Dialog dialog = MakeDialog(popups, "AddBoosterPopup", 1100, 0, "OUT OF", "");
    GameObject* panel = dialog.panel;

    // The parts stack from the top; a hidden part leaves no gap.
    auto* stack = panel->AddComponent<engine::ui::VerticalLayoutGroup>();
    // Parts are stacked in the order they become children of the panel, so moving a creation step
    // below also moves that part on screen.
    stack->SetPadding({0, 0, 50, 70});
    stack->SetSpacing(24);
    stack->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    // Children keep the sizes given at their creation; the zero positions passed with them don't
    // matter, because the stack overrides them.
    stack->SetChildControlSize(false, false);
    stack->SetChildForceExpand(false, false);
    auto* fitter = panel->AddComponent<engine::ui::ContentSizeFitter>();
    // Replaces the height of 1100 given to the dialog. Showing the pack row, for example, makes
    // the panel 204 taller: 180 for the row and 24 for the spacing.
    fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    // The close control keeps to the top corner however tall the panel grows.
    GameObject& close = dialog.close->GetGameObject();
    // Without this the stack would treat the close control as one more part and give it a row.
    close.AddComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(true);
    close.Transform().SetAnchors({1, 1}, {1, 1});
    close.Transform().SetAnchoredPosition({-80, -80});

    GameObject* title = panel->Find("Title");
    auto* titleText = title->GetComponent<engine::ui::Text>();
    titleText->SetStyle(engine::ui::FontStyle::Bold);
    titleText->SetRichTextEnabled(false);

    engine::ui::Image* icon = StandIn(*Child("Icon", panel, {230, 230}, {0, 0}), BoosterStandIn);
    engine::ui::Text* amount = Label(*Child("Amount", panel, {400, 110}, {0, 0}), "", 92, InkColor);
    amount->SetStyle(engine::ui::FontStyle::Bold);
    engine::ui::Text* explanation =
        Label(*Child("Description", panel, {PanelWidth - 160, 130}, {0, 0}), "", 46, MutedColor);

    UIButton* buy = Button(panel, "Buy", "", MainButtonColor, MainLabelColor, {620, ButtonHeight}, {0, 0});
    GameObject* buyLabel = buy->GetGameObject().Find("Label");
    // The label keeps to the left 55 % of the button, 341 of its 620 units. The coin is centred at
    // 60 % (372) and the price at 80 % (496).
    buyLabel->Transform().SetAnchors({0, 0}, {0.55f, 1});
    buyLabel->GetComponent<engine::ui::Text>()->SetText("Buy");
    GameObject* coin = Child("Coin", &buy->GetGameObject(), {70, 70}, {0, 0});
    coin->Transform().SetAnchors({0.6f, 0.5f}, {0.6f, 0.5f});
    ShowTableIcon(*StandIn(*coin, CoinColor), "coin");
    GameObject* priceObject = Child("Price", &buy->GetGameObject(), {190, ButtonHeight}, {0, 0});
    priceObject->Transform().SetAnchors({0.8f, 0.5f}, {0.8f, 0.5f});
    engine::ui::Text* price = Label(*priceObject, "", 54, MainLabelColor);
    price->SetStyle(engine::ui::FontStyle::Bold);

    // The in-app pack of the same resource, when the shop sells one.
    IapBoosterPackItem* pack = BuildBoosterPackRow(panel, {PanelWidth - 120, 180});
    pack->GetGameObject().SetActive(false);

    auto* popup = dialog.object->AddComponent<AddBoosterPopup>();
    popup->closeButton = dialog.close;
    popup->titleText = titleText;
    popup->image = icon;
    // The first description field takes the pack size, and the second takes the text about what
    // the booster does.
    popup->descriptionText = amount;
    popup->description2Text = explanation;
    popup->buyButton = buy;
    popup->prizeText = price;
    popup->boosterPack = pack;
    return popup;
}

}  // namespace game

/*
 * Builds the offer popup's shell, the stand-alone no-ads popup and button, and the templates that
 * give an offer its look. The Build functions make their objects at once under a given parent,
 * while RegisterOfferTemplates hands builders to the engine's resources by name, each filling a
 * root it is given. The content builders make children through the shared helpers and store
 * pointers to them in the item component's fields, with texts reached through a
 * TextMeshProAdapter. The shell's content object starts empty and is the place for an offer's
 * content, so header and content offsets count from the centre of a panel PopupHeight high.
 */
#include "game/scenes/OfferPopups.h"

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/text/TextMeshProAdapter.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/offers/BaseOfferPopupItem.h"
#include "game/offers/ChooseOneOfferPopupItem.h"
#include "game/offers/NoAdsButton.h"
#include "game/offers/NoAdsOfferPopupItem.h"
#include "game/offers/NoAdsPopup.h"
#include "game/offers/OfferButton.h"
#include "game/offers/OfferPopup.h"
#include "game/rewards/RewardsContainer.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/TableIcon.h"
#include "game/store/PlainBundle.h"
#include "game/store/PurchasedButton.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using namespace dialog;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float PopupHeight = 1400;
// Offsets count from the panel's centre, so this is its upper edge: 700 for a height of 1400, and
// Top - 110 puts a title at 590.
constexpr float Top = PopupHeight / 2;
constexpr Pair CardColor{Color::FromBytes(238, 230, 214), Color::FromBytes(50, 54, 72)};
constexpr Pair BuyColor{Color::FromBytes(76, 175, 96), Color::FromBytes(86, 190, 108)};
constexpr Pair BadgeColor{Color::FromBytes(224, 72, 82), Color::FromBytes(232, 86, 96)};
constexpr Pair OfferButtonColor{Color::FromBytes(240, 150, 52), Color::FromBytes(230, 142, 50)};
// One colour for both looks, unlike the pairs above.
constexpr Color StandIn = Color::FromBytes(150, 146, 160);
constexpr Vector2 MenuButtonSize{180, 180};
constexpr Vector2 NoAdsButtonSize{130, 130};
constexpr int ChoiceColumns = 3;
// Three cards of 264 with two gaps of 14 span 820, so a wider card or another column needs that
// much more room in PanelWidth.
constexpr Vector2 ChoiceCardSize{264, 1000};

// Puts the adapter on the text's own object and points it at that text. The offer components hold
// adapters, not engine texts, so a label they write to has to pass through here first.
framework::TextMeshProAdapter* Adapter(engine::ui::Text* text) {
    auto* adapter = text->GetGameObject().AddComponent<framework::TextMeshProAdapter>();
    adapter->SetTarget(text);
    return adapter;
}

// A drawn stand-in until the icon table answers; a missing icon leaves the stand-in.
engine::ui::Image* Icon(GameObject* parent, const std::string& name, Vector2 size, Vector2 position) {
    // The name serves twice, as the child's object name and as the key for the icon table, so
    // renaming the object also asks for another picture.
    return TableIcon(*Child(name, parent, size, position), name, StandIn);
}

framework::TextMeshProAdapter* Text(GameObject* parent, const std::string& name, const std::string& value,
                                    float size, Pair colors, Vector2 box, Vector2 position,
                                    bool bold = false) {
    engine::ui::Text* text = Label(*Child(name, parent, box, position), value, size, colors);
    // Markup is off, so a value with angle brackets is drawn as written.
    text->SetRichTextEnabled(false);
    if (bold) text->SetStyle(engine::ui::FontStyle::Bold);
    return Adapter(text);
}

// The price (or "Loading...") on a green button.
PurchasedButton* BuyButton(GameObject* parent, Vector2 size, Vector2 position, float fontSize = 50) {
    UIButton* button = Button(parent, "Buy", PurchasedButton::LoadingText, BuyColor, MainLabelColor, size,
                              position, fontSize);
    // The label is found by its child name and neither lookup is checked for null, so the button
    // must have a "Label" child with a Text. The adapter wraps that same label, which lets the
    // price replace the loading text without a second text object.
    auto* label = button->GetGameObject().Find("Label")->GetComponent<engine::ui::Text>();
    label->SetRichTextEnabled(false);
    auto* buy = button->GetGameObject().AddComponent<PurchasedButton>();
    buy->priceText = Adapter(label);
    return buy;
}

// The two parts an offer component needs from a tag: the object to show or hide and the text to
// write. Both live in the object tree, and the struct only carries the pointers to the caller.
struct Badge {
    GameObject* object = nullptr;
    framework::TextMeshProAdapter* text = nullptr;
};

// A red tag with a white label; hidden until an offer gives it a discount.
Badge MakeBadge(GameObject* parent, Vector2 size, Vector2 position, float fontSize) {
    Badge badge;
    badge.object = Child("Discount", parent, size, position);
    Themed(*badge.object, BadgeColor, static_cast<int>(size.y / 2))->SetRaycastTarget(false);
    badge.text = Text(badge.object, "Text", "", fontSize, MainLabelColor, size, {0, 0}, true);
    badge.object->SetActive(false);
    return badge;
}

// What every content shares: its title, close control, countdown and badge.
void FillHeader(GameObject& root, BaseOfferPopupItem& item, const std::string& title) {
    // Filling the parent keeps the root's centre on the content's centre, which the offsets below
    // rely on. Under a parent of another height than PopupHeight the header would drift from the
    // panel's edge.
    root.Transform().Stretch();
    // The title leaves 160 free on either side. The close control reaches 130 in from the right
    // edge (80 to its centre plus half of its 100), so the two stay 30 apart.
    Text(&root, "Title", title, 68, InkColor, {PanelWidth - 320, 120}, {0, Top - 110}, true);
    item.closeButton =
        Button(&root, "Close", "X", QuietButtonColor, InkColor, {100, 100}, {PanelWidth / 2 - 80, Top - 80});
    item.timerText = Text(&root, "Timer", "", 50, MutedColor, {600, 70}, {0, Top - 210}, true);
    const Badge badge = MakeBadge(&root, {150, 80}, {-PanelWidth / 2 + 110, Top - 80}, 40);
    item.discount = badge.object;
    item.discountText = badge.text;
}

// A centred row of reward views from the offers' own view templates.
RewardsContainer* RewardRow(GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* row = Child("Rewards", parent, size, position);
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    layout->SetSpacing(24);
    // With size control and expansion both off, the group only places the views, and each keeps
    // the size its own template sets, such as 130 x 170 for "MissionReward".
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    auto* container = row->AddComponent<RewardsContainer>();
    container->parent = &row->Transform();
    return container;
}

// The simplest content: a picture, one row of rewards and one buy button. The item is added first
// because FillHeader writes into its fields.
void BuildPlainContent(GameObject& root) {
    auto* item = root.AddComponent<OfferPopupItem>();
    FillHeader(root, *item, "Special Offer");
    Icon(&root, "gift", {300, 300}, {0, 250});
    item->rewardsContainer = RewardRow(&root, {PanelWidth - 80, 240}, {0, -130});
    // ButtonRow needs the height the frame was made with, or the button is placed for a different
    // panel.
    item->button = BuyButton(&root, {520, ButtonHeight}, {0, ButtonRow(PopupHeight, 0)});
}

// The starter bundle beside the no-ads offer: hidden until the content takes it into its group.
PlainBundle* StarterCard(GameObject* parent) {
    const Vector2 size{PanelWidth - 80, 520};
    // Measured up from the panel's lower edge: the centre lies at -370 and the card is 520 high,
    // so it covers -630 to -110 and leaves 70 beneath it.
    GameObject* root = Child("NoAdsStarter", parent, size, {0, -Top + 330});
    Themed(*root, CardColor, 36)->SetRaycastTarget(false);
    framework::TextMeshProAdapter* title =
        Text(root, "Title", "", 48, InkColor, {size.x - 60, 70}, {0, size.y / 2 - 50}, true);
    GameObject* rewards = Child("Rewards", root, {size.x - 40, 220}, {0, 20});
    auto* layout = rewards->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    layout->SetSpacing(10);
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    PurchasedButton* buy = BuyButton(root, {320, 110}, {0, -size.y / 2 + 80}, 44);
    // The card fades in place: movement is off and only the opacity section is used, taking 0.3 to
    // show and 0.2 to hide.
    auto* fader = root->AddComponent<framework::zui::UIElement>();
    fader->menuDependent = false;
    fader->visible = false;
    fader->movementSection.useSection = false;
    fader->opacitySection.useSection = true;
    fader->showingDuration = 0.3f;
    fader->hidingDuration = 0.2f;
    auto* card = root->AddComponent<PlainBundle>();
    card->bundleTitle = title;
    card->buyButton = buy;
    card->rewardsTransform = &rewards->Transform();
    card->animation = fader;
    card->rewardTextSize = 38;
    return card;
}

// Stacked by hand from the top: the picture is centred at 320, the sentence at 140, the buy button
// at -20, and the starter card begins at -110. No layout group keeps them apart, so moving one
// means checking its neighbours.
void BuildNoAdsContent(GameObject& root) {
    auto* item = root.AddComponent<NoAdsOfferPopupItem>();
    FillHeader(root, *item, "No Ads");
    Icon(&root, "noads", {220, 220}, {0, Top - 380});
    Text(&root, "Body", "Play every level without ads, for good.", 46, MutedColor, {PanelWidth - 120, 110},
         {0, Top - 560});
    item->button = BuyButton(&root, {520, ButtonHeight}, {0, Top - 720});
    // No element is added to the group here. The item receives the group and the bundle side by
    // side.
    item->animation = root.AddComponent<framework::zui::UIElementsGroup>();
    item->bundle = StarterCard(&root);
}

// Appends one entry to each of the item's parallel lists, so entry i of every list belongs to card
// i. Calls must therefore run in index order, and a part added to one list must be added for every
// card.
void BuildChoiceCard(GameObject& root, ChooseOneOfferPopupItem& item, int index) {
    const float step = ChoiceCardSize.x + 14;
    // Centres the columns on zero: with three of them the middle index is 1 and the step is 278,
    // giving -278, 0 and 278. The float division keeps the half that an even count needs, as two
    // columns would sit half a step to either side.
    const float x = (static_cast<float>(index) - (ChoiceColumns - 1) / 2.0f) * step;
    GameObject* card = Child("Choice" + std::to_string(index), &root, ChoiceCardSize, {x, -70});
    Themed(*card, CardColor, 32)->SetRaycastTarget(false);
    const float top = ChoiceCardSize.y / 2;
    const Badge badge = MakeBadge(card, {ChoiceCardSize.x - 24, 70}, {0, top - 55}, 34);
    item.discounts.emplace_back(badge.object);
    item.discountTexts.emplace_back(badge.text);

    GameObject* rewards = Child("Rewards", card, {ChoiceCardSize.x - 14, 640}, {0, 40});
    auto* grid = rewards->AddComponent<engine::ui::GridLayoutGroup>();
    // Two cells and their gap take 248 of the box's 250 width. Three rows take 542 of its 640
    // height, so six rewards fit, while a fourth row would need 728.
    grid->SetCellSize({120, 170});
    grid->SetSpacing({8, 16});
    grid->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    item.rewardParents.emplace_back(rewards);
    item.grids.emplace_back(grid);

    const Vector2 buyPlace{0, -top + 90};
    item.buttons.emplace_back(BuyButton(card, {ChoiceCardSize.x - 40, 110}, buyPlace, 44));
    // The padlock's centre is 110 above the button's, which leaves 15 between them (110 - 55 -
    // 40), while the tick sits right on the button. Both start inactive, so a fresh card shows
    // neither.
    engine::ui::Image* lock = Icon(card, "padlock", {80, 80}, {0, buyPlace.y + 110});
    lock->GetGameObject().SetActive(false);
    item.lockedImages.emplace_back(&lock->GetGameObject());
    engine::ui::Image* tick = Icon(card, "check", {110, 110}, buyPlace);
    tick->GetGameObject().SetActive(false);
    item.tickImages.emplace_back(&tick->GetGameObject());
}

void BuildChooseOneContent(GameObject& root) {
    auto* item = root.AddComponent<ChooseOneOfferPopupItem>();
    FillHeader(root, *item, "Pick Your Deal");
    // This is a template name that RegisterRewardTemplates registers, so the two spellings must
    // agree.
    item->rewardPrefab = "MissionReward";
    item->isInOrder = true;
    for (int i = 0; i < ChoiceColumns; ++i) BuildChoiceCard(root, *item, i);
}

// Shared by both menu templates, which differ only in their icon. The root comes from outside
// rather than from Child, so its size is set here.
void BuildMenuButton(GameObject& root, const std::string& icon) {
    root.Transform().SetSizeDelta(MenuButtonSize);
    Themed(root, OfferButtonColor, 40);
    root.AddComponent<engine::ui::Button>();
    Icon(&root, icon, {110, 110}, {0, 22});
    framework::TextMeshProAdapter* timer =
        Text(&root, "Timer", "", 32, MainLabelColor, {MenuButtonSize.x, 50}, {0, -62}, true);
    // The badge hangs over the upper right corner: centred at (70, 80) with half sizes of 50 and
    // 28, it passes the right edge by 30 and the top by 18.
    const Badge badge =
        MakeBadge(&root, {100, 56}, {MenuButtonSize.x / 2 - 20, MenuButtonSize.y / 2 - 10}, 30);
    auto* button = root.AddComponent<OfferButton>();
    button->timer = timer;
    button->discount = badge.object;
    button->discountText = badge.text;
}

void Register(const std::string& name, engine::Prefab::Builder builder) {
    engine::Resources::RegisterPrefab(name, engine::Prefab(name, std::move(builder)));
}

}  // namespace

OfferPopup* BuildOfferPopup(GameObject* parent) {
    // The scope stays open until the function returns, so the popup's fields are filled while it
    // still holds.
    engine::Engine::BuildScope build(engine::Engine::Current());
    // Only the frame is made, with no title text passed in, because each content brings its own
    // title and close control through FillHeader.
    Dialog dialog = MakeDialogFrame(parent, "OfferPopup", PopupHeight, true);
    GameObject* content = Child("Content", dialog.panel, {PanelWidth, PopupHeight}, {0, 0});
    auto* popup = dialog.object->AddComponent<OfferPopup>();
    popup->parent = content;
    return popup;
}

NoAdsPopup* BuildNoAdsPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 900;
    Dialog dialog =
        MakeDialog(parent, "NoAdsPopup", height, 1, "No Ads", "Play every level without ads, for good.");
    PurchasedButton* buy = BuyButton(dialog.panel, {520, ButtonHeight}, {0, ButtonRow(height, 0)});
    // Unlike the offers' buy buttons, this one gets its product while it is being built.
    buy->SetProductId("no_ads");
    auto* popup = dialog.object->AddComponent<NoAdsPopup>();
    popup->closeButton = dialog.close;
    popup->buyButton = buy;
    // The popup and its buy button share one adapter, so what either writes lands on the same
    // label.
    popup->price = buy->priceText;
    return popup;
}

NoAdsButton* BuildNoAdsButton(GameObject* parent) {
    // Under the coin counter, left of the found-groups strip.
    GameObject* root = Child("NoAdsButton", parent, NoAdsButtonSize, {-455, 690});
    Themed(*root, OfferButtonColor, 36);
    root->AddComponent<engine::ui::Button>();
    Icon(root, "noads", {96, 96}, {0, 0});
    return root->AddComponent<NoAdsButton>();
}

// Templates are found by these names, so a rename must be made wherever an offer refers to one.
// The content builders are passed as they are, while the menu buttons need a lambda to fix the
// icon argument.
void RegisterOfferTemplates() {
    Register("OfferPopupItem", BuildPlainContent);
    Register("NoAdsOfferPopupItem", BuildNoAdsContent);
    Register("ChooseOneOfferPopupItem", BuildChooseOneContent);
    Register("OfferButton", [](GameObject& root) { BuildMenuButton(root, "gift"); });
    Register("NoAdsOfferButton", [](GameObject& root) { BuildMenuButton(root, "noads"); });
}

}  // namespace game

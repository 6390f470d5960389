/*
 * Builds the store's interface in code: the scrolling popup, its sections and grids, and the cards
 * and cells that go in them. Small helpers make one piece each, the Fill functions lay out a given
 * root and attach its item component with the fields wired, and the Build functions open a
 * BuildScope and return the finished component. BuildStorePopup wraps Fill functions in prefabs,
 * so the popup can make rows from them, and leaves the containers for those rows empty. Item texts
 * mostly start empty and are reached through text adapters.
 */
#include "game/scenes/StorePopups.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/text/TextMeshProAdapter.h"
#include "framework/zui/UIElement.h"
#include "game/consumerbuttons/TextConsumerButton.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/TableIcon.h"
#include "game/store/BoosterShopItem.h"
#include "game/store/Bundle.h"
#include "game/store/CoinShopItem.h"
#include "game/store/DailyShopItem.h"
#include "game/store/IapBoosterPackItem.h"
#include "game/store/IapBoosterShopItem.h"
#include "game/store/PlainBundle.h"
#include "game/store/PurchasedButton.h"
#include "game/store/StorePopup.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

using namespace dialog;

// Each role has two shades for Themed. They go together by position: the pale card with the darker
// header text, the dark card with the lighter one.
constexpr Pair CardColor{Color::FromBytes(238, 230, 214), Color::FromBytes(50, 54, 72)};
constexpr Pair HeaderColor{Color::FromBytes(120, 112, 98), Color::FromBytes(176, 178, 194)};
constexpr Pair BuyColor{Color::FromBytes(76, 175, 96), Color::FromBytes(86, 190, 108)};
// The grey that Picture gives its disc while no real icon is there.
constexpr Color StandIn = Color::FromBytes(150, 146, 160);
constexpr float PanelHeight = 1600;
// Leaves 40 on each side of the panel. The scroll's viewport is PanelWidth - 40 wide, so a row
// keeps 20 on each side inside it.
constexpr float RowWidth = PanelWidth - 80;
// Three of these with two gaps of 20 take 790 across, which has to stay within RowWidth.
constexpr Vector2 CellSize{250, 330};
// What a reward view needs: its icon over its count.
constexpr float RewardRowHeight = 165;
// The no-ads starter's five views take 800 wide at full size; the card's row has 720.
constexpr float StarterRewardsScale = 0.8f;

// Returns the image so that it can wrap the call that makes it. Card backgrounds and pictures go
// through here, so they take no hits themselves.
engine::ui::Image* NoTaps(engine::ui::Image* image) {
    image->SetRaycastTarget(false);
    return image;
}

// Puts the adapter on the text's own object. The item components hold these adapters, not the
// Text, in their fields.
framework::TextMeshProAdapter* Adapter(engine::ui::Text* text) {
    auto* adapter = text->GetGameObject().AddComponent<framework::TextMeshProAdapter>();
    adapter->SetTarget(text);
    return adapter;
}

// The disc is tinted through the image's colour, so whoever puts a real sprite here must also set
// the colour to white, as ShowTableIcon does, or the sprite comes out grey.
engine::ui::Image* Picture(GameObject& object) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetSprite(engine::render::Shapes::Circle(96));
    image->SetColor(StandIn);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// The buy button: the price (or "Loading...", or "Bought") on a green button.
PurchasedButton* BuyButton(GameObject* parent, Vector2 size, Vector2 position) {
    UIButton* button = Button(parent, "Buy", PurchasedButton::LoadingText, BuyColor, MainLabelColor, size, position, 44);
    // Relies on Button naming its text object "Label"; another name there would leave nothing to
    // find here.
    auto* label = button->GetGameObject().Find("Label")->GetComponent<engine::ui::Text>();
    // The price is shown letter for letter, with no part of it read as a formatting tag.
    label->SetRichTextEnabled(false);
    // Sits on the same object as the UIButton made above, with the label handed over as the place
    // for the price.
    auto* buy = button->GetGameObject().AddComponent<PurchasedButton>();
    buy->priceText = Adapter(label);
    return buy;
}

// A row of views that centres what it holds.
engine::RectTransform* Row(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                           engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter) {
    GameObject* row = Child(name, parent, size, position);
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildAlignment(alignment);
    layout->SetSpacing(10);
    // The views keep their own sizes and spare width is not shared out, so they stay together, 10
    // apart, at the chosen alignment.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    return &row->Transform();
}

// Serves both the store's bundle prefab and BuildBundleCard, so every measure comes from size and
// nothing is returned; the caller fetches the Bundle from the root.
void FillBundleCard(GameObject& root, Vector2 size) {
    // The prefab path hands in a root that nothing here has sized yet, so the size is set even
    // though BuildBundleCard's root already has it.
    root.Transform().SetSizeDelta(size);
    NoTaps(Themed(root, CardColor, 36));
    const float top = size.y / 2;
    auto* title = Label(*Child("Title", &root, {size.x - 60, 70}, {0, top - 50}), "", 48, InkColor);
    title->SetStyle(engine::ui::FontStyle::Bold);
    title->SetRichTextEnabled(false);
    // The title and margins take 110 and the two reward rows share the rest. At 440 tall each row
    // gets (440 - 110) / 2 = 165, which is exactly RewardRowHeight, so the scale is 1; at 300 tall
    // it gets 95 and the scale is about 0.58.
    const float rowHeight = (size.y - 110) / 2;
    // A short card (the keep-playing one) draws its reward rows smaller rather than past its edge.
    const float scale = std::min(1.0f, rowHeight / RewardRowHeight);
    // Divided by the scale that is applied to the row below, so the drawn row still covers 62% of
    // the card's width and rowHeight of its height.
    const Vector2 rowSize{size.x * 0.62f / scale, rowHeight / scale};
    engine::RectTransform* boosters =
        Row(&root, "Boosters", rowSize, {-size.x * 0.17f, top - 100 - rowHeight / 2});
    // One rowHeight under the boosters. On a 440 card the centres are at 37.5 and -127.5, so the
    // lower row ends at -210, 10 above the card's edge.
    engine::RectTransform* others =
        Row(&root, "Others", rowSize, {-size.x * 0.17f, top - 100 - rowHeight * 1.5f});
    for (engine::RectTransform* row : {boosters, others}) row->SetLocalScale({scale, scale, 1});
    // On an 800 wide card the button spans 144 to 384, while the reward rows end at 112.
    PurchasedButton* buy = BuyButton(&root, {size.x * 0.3f, 110}, {size.x * 0.33f, -top + 80});
    auto* card = root.AddComponent<Bundle>();
    card->bundleTitle = Adapter(title);
    card->buyButton = buy;
    card->boosterTransform = boosters;
    card->otherTransform = others;
}

// Coin piles that grow with the pack, drawn as our own pictures.
std::vector<std::shared_ptr<engine::render::Sprite>> CoinPictures() {
    const char* coin = "<circle cx='{x}' cy='{y}' r='20' fill='#f2b632'/><circle cx='{x}' cy='{y}' r='14' fill='#f8cf5a'/>";
    // Coin centres in a 96 by 96 picture. With a radius of 20 they must stay between 20 and 76 to
    // be drawn whole. Later coins are painted over earlier ones.
    const std::vector<std::vector<std::pair<int, int>>> piles = {
        {{48, 48}},
        {{36, 56}, {60, 44}},
        {{28, 62}, {68, 62}, {48, 34}},
        {{22, 72}, {48, 72}, {74, 72}, {35, 48}, {61, 48}, {48, 24}},
    };
    std::vector<std::shared_ptr<engine::render::Sprite>> pictures;
    int index = 0;
    for (const auto& pile : piles) {
        std::string body;
        for (const auto& [x, y] : pile) {
            std::string one = coin;
            for (const auto& [key, value] : {std::pair{std::string("{x}"), x}, std::pair{std::string("{y}"), y}}) {
                // Each placeholder stands twice in the template, once per circle, so it is
                // replaced until none is left. The digits put in never contain a placeholder, so
                // the loop ends.
                for (auto at = one.find(key); at != std::string::npos; at = one.find(key))
                    one.replace(at, key.size(), std::to_string(value));
            }
            body += one;
        }
        pictures.push_back(engine::render::Sprite::FromSvg(
            "store_coins_" + std::to_string(++index),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">" + body +
                "</svg>"));
    }
    return pictures;
}

// The common base of the coin, booster and daily cells: the size the grids use and a card
// background.
void Cell(GameObject& root) {
    root.Transform().SetSizeDelta(CellSize);
    NoTaps(Themed(root, CardColor, 30));
}

// Down from the cell's centre: the picture spans 137 to 7, the amount 0 to -60, the button -70 to
// -160, with the cell's edge at -165. Moving one part means checking its neighbours.
void FillCoinRow(GameObject& root, const std::vector<std::shared_ptr<engine::render::Sprite>>& pictures) {
    Cell(root);
    // Clear of the card's top edge and of the amount under it.
    GameObject* picture = Child("Picture", &root, {130, 130}, {0, 72});
    auto* image = NoTaps(picture->AddComponent<engine::ui::Image>());
    image->SetPreserveAspect(true);
    auto* amount = Label(*Child("Coins", &root, {CellSize.x, 60}, {0, -30}), "", 46, InkColor);
    amount->SetStyle(engine::ui::FontStyle::Bold);
    PurchasedButton* buy = BuyButton(&root, {CellSize.x - 40, 90}, {0, -115});
    auto* row = root.AddComponent<CoinShopItem>();
    row->coinImage = image;
    row->coinText = Adapter(amount);
    row->buyButton = buy;
    // Copies the list but not the pictures; all the rows share the same sprites.
    row->allCoinImages = pictures;
}

// Laid out like a coin cell, but the picture starts as the grey disc, and the row gets no list of
// sprites.
void FillIapBoosterRow(GameObject& root) {
    Cell(root);
    engine::ui::Image* image = Picture(*Child("Picture", &root, {130, 130}, {0, 75}));
    auto* count = Label(*Child("Count", &root, {CellSize.x, 60}, {0, -30}), "", 46, InkColor);
    count->SetStyle(engine::ui::FontStyle::Bold);
    PurchasedButton* buy = BuyButton(&root, {CellSize.x - 40, 90}, {0, -115});
    auto* row = root.AddComponent<IapBoosterShopItem>();
    row->image = image;
    row->count = Adapter(count);
    row->buyButton = buy;
}

// Differs from the in-app booster cell in its button: a plain UIButton whose price text and icon
// are wired to the row separately, with no PurchasedButton involved.
void FillBoosterRow(GameObject& root) {
    Cell(root);
    engine::ui::Image* image = Picture(*Child("Picture", &root, {130, 130}, {0, 75}));
    auto* count = Label(*Child("Count", &root, {CellSize.x, 60}, {0, -30}), "", 46, InkColor);
    count->SetStyle(engine::ui::FontStyle::Bold);
    UIButton* buy = Button(&root, "Buy", "", MainButtonColor, MainLabelColor, {CellSize.x - 40, 90}, {0, -115}, 44);
    GameObject& buyObject = buy->GetGameObject();
    // The label gives up the left 35% of the button to the icon, which is centred at 25%. On the
    // 210 wide button the text area starts at 73.5 and the icon's centre is at 52.5.
    buyObject.Find("Label")->Transform().SetAnchors({0.35f, 0}, {1, 1});
    auto* price = buyObject.Find("Label")->GetComponent<engine::ui::Text>();
    GameObject* coin = Child("Coin", &buyObject, {54, 54}, {0, 0});
    coin->Transform().SetAnchors({0.25f, 0.5f}, {0.25f, 0.5f});
    // No sprite is set here; the image is handed to the row as buyButtonIcon.
    auto* coinImage = NoTaps(coin->AddComponent<engine::ui::Image>());
    coinImage->SetPreserveAspect(true);
    auto* row = root.AddComponent<BoosterShopItem>();
    row->image = image;
    row->count = Adapter(count);
    row->buyButtonText = Adapter(price);
    row->buyButtonIcon = coinImage;
    row->buyButton = buy;
}

void FillDailyRow(GameObject& root) {
    Cell(root);
    // An empty holder, passed to the row as its parent for the reward's view.
    GameObject* holder = Child("Reward", &root, {CellSize.x, 200}, {0, 45});
    UIButton* base = nullptr;
    {
        // Built by hand, because Button returns a UIButton it has made itself, while this object
        // must carry a TextConsumerButton.
        GameObject* object = Child("Claim", &root, {CellSize.x - 40, 90}, {0, -115});
        Themed(*object, MainButtonColor, 40);
        object->AddComponent<engine::ui::Button>();
        GameObject* labelObject = GameObject::Create("Label", object);
        // Fills the whole button, so the text is centred on it and follows its size.
        labelObject->Transform().Stretch();
        auto* label = Label(*labelObject, "", 44, MainLabelColor);
        label->SetStyle(engine::ui::FontStyle::Bold);
        label->SetRichTextEnabled(false);
        auto* claim = object->AddComponent<TextConsumerButton>();
        claim->text = Adapter(label);
        base = claim;
    }
    auto* row = root.AddComponent<DailyShopItem>();
    row->parent = &holder->Transform();
    // The cast is not checked at run time. It relies on the object from the block above, a
    // TextConsumerButton, being a ConsumerButton; put another kind of button there and this line
    // must change too.
    row->button = static_cast<ConsumerButton*>(base);
}

// A section root: its header over what the store puts in it, as tall as its content.
GameObject* Section(GameObject* content, const std::string& name, const std::string& header,
                    std::vector<engine::Ref<engine::RectTransform>>& roots) {
    // The height of 100 is only a start: the fitter below replaces it with the height of the
    // header and whatever the section holds.
    GameObject* section = Child(name, content, {RowWidth, 100}, {0, 0});
    auto* layout = section->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(16);
    layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    // Children keep the sizes they were made with, so a card or grid is not squeezed to fit the
    // section.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    section->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* title = Label(*Child("Header", section, {RowWidth, 70}, {0, 0}), header, 44, HeaderColor);
    title->SetStyle(engine::ui::FontStyle::Bold);
    title->SetRichTextEnabled(false);
    // Adds the section to the caller's list, so the list's order is the order of the calls.
    roots.emplace_back(&section->Transform());
    return section;
}

// Makes an empty container that grows by rows of three: five cells take two rows, 2 * 330 + 20 =
// 680 high.
engine::RectTransform* Grid(GameObject* section, const std::string& name) {
    GameObject* grid = Child(name, section, {RowWidth, CellSize.y}, {0, 0});
    auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
    layout->SetCellSize(CellSize);
    layout->SetSpacing({20, 20});
    layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    grid->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    return &grid->Transform();
}

// For cards as wide as the row, one under another. Two bundle cards of 440 with the gap of 20 make
// it 900 high.
engine::RectTransform* Column(GameObject* section, const std::string& name) {
    GameObject* column = Child(name, section, {RowWidth, 100}, {0, 0});
    auto* layout = column->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(20);
    layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    column->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    return &column->Transform();
}

// The one card in the store that is built in place and not from a prefab. The title ends at 135,
// the reward row spans 95 to -95 and the button starts at -100, so there is little room to make
// any of them taller.
PlainBundle* StarterCard(GameObject* section) {
    const Vector2 size{RowWidth, 440};
    GameObject* root = Child("NoAdsStarter", section, size, {0, 0});
    NoTaps(Themed(*root, CardColor, 36));
    auto* title = Label(*Child("Title", root, {size.x - 60, 70}, {0, size.y / 2 - 50}), "", 48, InkColor);
    title->SetStyle(engine::ui::FontStyle::Bold);
    title->SetRichTextEnabled(false);
    // The starter's rewards (the tall no-ads view and four store views) drawn smaller, so they keep
    // a margin on both sides; standing on one line, their counts line up.
    const float rowHeight = 190;
    const float scale = StarterRewardsScale;
    // The rectangle is enlarged by the same scale that shrinks it: 720 / 0.8 = 900 wide inside,
    // 720 as drawn. Five views of 800 in all are drawn 640 wide, which leaves 40 on each side of
    // the row.
    engine::RectTransform* rewards = Row(root, "Rewards", {(size.x - 80) / scale, rowHeight / scale}, {0, 0},
                                         engine::ui::TextAnchor::LowerCenter);
    rewards->SetLocalScale({scale, scale, 1});
    PurchasedButton* buy = BuyButton(root, {300, 100}, {0, -size.y / 2 + 70});
    // The card shows and hides by opacity alone, with the movement section switched off.
    // PlainBundle gets this element as its animation.
    auto* fader = root->AddComponent<framework::zui::UIElement>();
    fader->menuDependent = false;
    fader->movementSection.useSection = false;
    fader->opacitySection.useSection = true;
    fader->showingDuration = 0.3f;
    fader->hidingDuration = 0.2f;
    auto* card = root->AddComponent<PlainBundle>();
    card->bundleTitle = Adapter(title);
    card->buyButton = buy;
    card->rewardsTransform = rewards;
    card->animation = fader;
    card->rewardTextSize = 38;
    return card;
}

}  // namespace

Bundle* BuildBundleCard(GameObject* parent, Vector2 size, Vector2 position) {
    // Declared before any object is made and kept until the return, so the whole card is built
    // within the scope.
    engine::Engine::BuildScope build(engine::Engine::Current());
    GameObject* root = Child("Bundle", parent, size, position);
    FillBundleCard(*root, size);
    return root->GetComponent<Bundle>();
}

// Picture, title and button stand side by side. The title and button scale with the width but the
// reward box stays 170 wide, so under a width of 780 its rectangle reaches into the title's.
IapBoosterPackItem* BuildBoosterPackRow(GameObject* parent, Vector2 size) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    GameObject* root = Child("BoosterPack", parent, size, {0, 0});
    NoTaps(Themed(*root, CardColor, 36));
    engine::RectTransform* rewards = Row(root, "Reward", {170, size.y - 20}, {-size.x / 2 + 110, 0});
    auto* title = Label(*Child("Title", root, {size.x * 0.4f, size.y - 20}, {-size.x * 0.05f, 0}), "", 48,
                        InkColor);
    title->SetStyle(engine::ui::FontStyle::Bold);
    title->SetRichTextEnabled(false);
    // On an 800 wide row the button spans 144 to 384 and the title's rectangle ends at 120.
    PurchasedButton* buy = BuyButton(root, {size.x * 0.3f, 110}, {size.x / 2 - size.x * 0.17f, 0});
    auto* fader = root->AddComponent<framework::zui::UIElement>();
    fader->menuDependent = false;
    fader->movementSection.useSection = false;
    fader->opacitySection.useSection = true;
    fader->showingDuration = 0.4f;
    fader->hidingDuration = 0.4f;
    auto* row = root->AddComponent<IapBoosterPackItem>();
    row->buyButton = buy;
    row->rewardsTransform = rewards;
    row->animation = fader;
    row->textAdapter = Adapter(title);
    return row;
}

StorePopup* BuildStorePopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    Dialog dialog = MakeDialog(parent, "StorePopup", PanelHeight, 0, "STORE", "");

    // 1400 high and moved down by 70, so it leaves 170 of the panel free above for the title and
    // 30 below.
    GameObject* viewport = Child("Scroll", dialog.panel, {PanelWidth - 40, PanelHeight - 200}, {0, -70});
    // The mask cuts by this image's shape, so the image has to exist, while
    // SetShowMaskGraphic(false) keeps it from being drawn. Unlike the card backgrounds it stays
    // open to hits.
    viewport->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0.01f});
    viewport->AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
    GameObject* content = GameObject::Create("Content", viewport);
    // Anchored and pivoted at the viewport's top edge, so the content grows downwards as rows are
    // added and its top stays in place. A width delta of 0 makes it as wide as the viewport.
    content->Transform().SetAnchorMin({0, 1});
    content->Transform().SetAnchorMax({1, 1});
    content->Transform().SetPivot({0.5f, 1});
    content->Transform().SetSizeDelta({0, PanelHeight});
    auto* layout = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(40);
    layout->SetPadding({0, 0, 10, 40});
    layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    content->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll->SetViewport(&viewport->Transform());
    scroll->SetContent(&content->Transform());
    // Vertical only; the rows are already narrower than the viewport.
    scroll->SetAxes(false, true);

    // Filled by each Section call below and moved into the popup at the end, so a new section must
    // be made before that move. The order of the calls is also the order down the page.
    std::vector<engine::Ref<engine::RectTransform>> roots;
    GameObject* noAds = Section(content, StorePopup::NoAdsSection, "NO ADS", roots);
    GameObject* noAdsRow = Child("NoAdsRow", noAds, {RowWidth, 170}, {0, 0});
    NoTaps(Themed(*noAdsRow, CardColor, 36));
    // With a row of 800 the icon spans -365 to -255, the text -225 to 105 and the button 110 to
    // 370.
    GameObject* noAdsIcon = Child("Icon", noAdsRow, {110, 110}, {-RowWidth / 2 + 90, 0});
    // Picture shows the grey disc first; the table's icon takes its place when it arrives.
    ShowTableIcon(*Picture(*noAdsIcon), "noads");
    // From a gap after the icon up to the buy button.
    auto* noAdsText = Label(*Child("Text", noAdsRow, {330, 120}, {-60, 0}), "Remove Ads", 46, InkColor);
    noAdsText->SetStyle(engine::ui::FontStyle::Bold);
    noAdsText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    PurchasedButton* noAdsButton = BuyButton(noAdsRow, {260, 110}, {RowWidth / 2 - 160, 0});
    PlainBundle* starter = StarterCard(noAds);

    GameObject* bundles = Section(content, StorePopup::BundlesSection, "BUNDLES", roots);
    // This column and the grids below stay empty here. The popup gets each of them next to the
    // prefab that makes its rows.
    engine::RectTransform* bundleCards = Column(bundles, "Cards");
    GameObject* coins = Section(content, StorePopup::CoinsSection, "COINS", roots);
    engine::RectTransform* coinRows = Grid(coins, "Packs");
    GameObject* boosters = Section(content, StorePopup::BoostersSection, "BOOSTERS", roots);
    engine::RectTransform* boosterRows = Grid(boosters, "Rows");
    GameObject* daily = Section(content, StorePopup::DailySection, "DAILY FREE", roots);
    engine::RectTransform* dailyRows = Grid(daily, "Rows");

    auto* popup = dialog.object->AddComponent<StorePopup>();
    popup->closeButton = dialog.close;
    // The prefab's function takes only the root, so the card size is fixed here.
    popup->bundlePrefab = engine::Prefab("StoreBundle", [](GameObject& root) { FillBundleCard(root, {RowWidth, 440}); });
    popup->bundlesTransform = bundleCards;
    popup->noAdsButton = noAdsButton;
    popup->noAdsBundle = starter;
    popup->storeCoinsTransform = coinRows;
    // The pictures are made once, when the lambda is created, and every coin row made from the
    // prefab shares them.
    popup->coinPrefab = engine::Prefab("StoreCoins", [pictures = CoinPictures()](GameObject& root) {
        FillCoinRow(root, pictures);
    });
    popup->boostersTransform = boosterRows;
    popup->boosterPrefab = engine::Prefab("StoreBooster", FillBoosterRow);
    // Makes grid cells with an IapBoosterShopItem; the wide row with an IapBoosterPackItem comes
    // from BuildBoosterPackRow and is not used here.
    popup->iapBoosterPrefab = engine::Prefab("StoreBoosterPack", FillIapBoosterRow);
    popup->dailyPrefab = engine::Prefab("StoreDaily", FillDailyRow);
    popup->dailyParent = dailyRows;
    popup->scrollRect = scroll;
    popup->allStoreTransforms = std::move(roots);
    return popup;
}

}  // namespace game

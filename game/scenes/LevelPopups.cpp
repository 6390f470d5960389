/*
 * Builds the dialogs that end or interrupt a level: won, out of mistakes, quitting and failed.
 * Each builder gets a frame from MakeDialog, places its parts on the panel by offsets from the
 * centre, then adds the popup component to the dialog object and fills its members with those
 * parts. The won, out-of-mistakes and failed dialogs switch the close control off, so their own
 * buttons are the way out. The dialogs other than the won one receive EventLoseableRewards as a
 * function and a row for the rewards at stake, which starts inactive.
 */
#include "game/scenes/StorePopups.h"
#include "game/store/Bundle.h"
#include "game/scenes/LevelPopups.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/zui/Popup.h"
#include "game/events/EventManager.h"
#include "game/level/KeepPlayingPopup.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/level/QuitLevelPopup.h"
#include "game/scenes/DialogParts.h"
#include "game/theme/ThemedImageColor.h"
#include "game/theme/ThemedTextColor.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

// What the running events would lose if the level were left now.
std::vector<std::shared_ptr<Reward>> EventLoseableRewards() {
    EventManager* events = EventManager::Instance();
    // No event manager means nothing to lose, hence an empty list rather than a failure. The
    // popups are given this function itself, not its result, so the answer fits the moment they
    // ask.
    return events ? events->GetLoseableRewards() : std::vector<std::shared_ptr<Reward>>{};
}

using engine::Color;
using engine::GameObject;
using engine::Vector2;

using dialog::ButtonHeight;
using dialog::Child;
using dialog::InkColor;
using dialog::Label;
using dialog::MainButtonColor;
using dialog::MainLabelColor;
using dialog::MutedColor;
using dialog::PanelColor;
using dialog::PanelWidth;
using dialog::Pair;
using dialog::QuietButtonColor;

// Beyond the shared dialog palette: the coin gold, the bar's track and the hard level's red.
constexpr Pair CoinColor{Color::FromBytes(232, 176, 46), Color::FromBytes(240, 190, 70)};
// Shared by the two buttons that offer something for an ad: the doubled claim and the rewarded
// keep-playing.
constexpr Pair AdButtonColor{Color::FromBytes(96, 178, 112), Color::FromBytes(88, 170, 106)};
constexpr Pair TrackColor{Color::FromBytes(226, 219, 204), Color::FromBytes(56, 60, 78)};
constexpr Pair HardColor{Color::FromBytes(206, 84, 84), Color::FromBytes(232, 112, 112)};

// A themed shape that lets taps through (buttons take them back).
engine::ui::Image* ThemedNoTaps(GameObject& object, Pair colors, int radius) {
    auto* image = object.AddComponent<engine::ui::Image>();
    if (radius > 0) {
        // The sprite is four radii wide, so for a radius of 22 it is 88 by 88 with 44 of straight
        // edge between the corners. Slicing stretches only that middle part, and the corners keep
        // their shape on a larger object. A radius of 0 skips the sprite and leaves a plain
        // rectangle.
        image->SetSprite(engine::render::Shapes::RoundedRect(4 * radius, 4 * radius, radius));
        image->SetType(engine::ui::ImageType::Sliced);
    }
    image->SetRaycastTarget(false);
    auto* themed = object.AddComponent<ThemedImageColor>();
    themed->light = colors.light;
    themed->dark = colors.dark;
    return image;
}

engine::ui::Text* LabelAt(GameObject* parent, const std::string& name, const std::string& value, float size,
                          Pair colors, Vector2 box, Vector2 position) {
    return Label(*Child(name, parent, box, position), value, size, colors);
}

// The text sits in a child named "Label", stretched over the button. ButtonLabel finds it by that
// name, so the name must not change here alone.
UIButton* PanelButton(GameObject* parent, const std::string& name, const std::string& label, Pair colors,
                 Pair labelColors, Vector2 size, Vector2 position) {
    GameObject* object = Child(name, parent, size, position);
    ThemedNoTaps(*object, colors, 44)->SetRaycastTarget(true);
    object->AddComponent<engine::ui::Button>();
    GameObject* labelObject = GameObject::Create("Label", object);
    labelObject->Transform().Stretch();
    Label(*labelObject, label, 54, labelColors)->SetStyle(engine::ui::FontStyle::Bold);
    return object->AddComponent<UIButton>();
}

// Meant for buttons made by PanelButton, since the child named "Label" has to exist. Going by name
// matters on buttons that also carry an amount or a price, where a search for just a text could
// find another one.
engine::ui::Text* ButtonLabel(UIButton& button) {
    return button.GetGameObject().Find("Label")->GetComponent<engine::ui::Text>();
}

// The frame as this file's builders use it. `top` is the y of the panel's upper edge measured from
// its centre, and the parts are placed relative to it: a panel 1400 high has a `top` of 700.
struct Dialog {
    GameObject* object = nullptr;
    GameObject* panel = nullptr;
    framework::zui::Popup* holder = nullptr;
    UIButton* close = nullptr;
    float top = 0;
};

// The popup object with its holder, the dimmer and the panel with a title and a close control.
Dialog MakeDialog(GameObject* parent, const std::string& name, float height, const std::string& title) {
    const dialog::Dialog frame = dialog::MakeDialogFrame(parent, name, height, false);
    Dialog dialog;
    dialog.object = frame.object;
    dialog.panel = frame.panel;
    dialog.holder = frame.holder;
    dialog.top = height / 2;
    LabelAt(dialog.panel, "Title", "<b>" + title + "</b>", 68, InkColor, {PanelWidth - 200, 120},
            {0, dialog.top - 110});
    dialog.close = PanelButton(dialog.panel, "Close", "X", QuietButtonColor, InkColor, {100, 100},
                          {PanelWidth / 2 - 80, dialog.top - 80});
    return dialog;
}

// Holds a part of a centre-anchored panel of that height to the panel's top or bottom edge where
// it stands now, so it keeps its place by that edge when the panel's height changes.
void PinToEdge(GameObject& part, bool top, float panelHeight) {
    // Moves the anchor from the panel's centre to the middle of one edge and takes the distance
    // between the two off the position. On a 1400 high panel a title at y 590 becomes -110 from
    // the top edge, and a button at -590 becomes 110 from the bottom. The part must still be
    // centre-anchored: a second call would shift it again.
    engine::RectTransform& rect = part.Transform();
    const Vector2 at = rect.AnchoredPosition();
    const float edge = top ? 1.0f : 0.0f;
    rect.SetAnchors({0.5f, edge}, {0.5f, edge});
    rect.SetAnchoredPosition({at.x, at.y + (top ? -panelHeight / 2 : panelHeight / 2)});
}

// A horizontal row of loseable-reward items, ending in the kept spacer the items go before.
GameObject* LosingRow(GameObject* parent, Vector2 position) {
    GameObject* row = Child("LosingRewards", parent, {PanelWidth - 120, 140}, position);
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    layout->SetChildForceExpand(false, false);
    // Out of the layout: in it, its pixel and the spacing would push a lone item left of centre.
    Child("End", row, {1, 1}, {0, 0})->AddComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(true);
    row->SetActive(false);
    return row;
}

engine::ui::Slider* ChapterBar(GameObject* parent, Vector2 position) {
    GameObject* bar = Child("ChapterBar", parent, {560, 44}, position);
    ThemedNoTaps(*bar, TrackColor, 22);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    // The bar only displays progress: it takes no input and has no separate look for being pressed
    // or disabled.
    slider->SetInteractable(false);
    slider->SetTransition(engine::ui::Selectable::Transition::None);
    GameObject* fill = GameObject::Create("Fill", bar);
    fill->Transform().Stretch();
    ThemedNoTaps(*fill, CoinColor, 22);
    slider->SetFillRect(&fill->Transform());
    slider->SetRange(0, LevelSucceedPopup::GiftPerLevel);
    slider->SetValue(0);
    return slider;
}

}  // namespace

LevelSucceedPopup* BuildLevelSucceedPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1560;
    Dialog dialog = MakeDialog(parent, "LevelSucceedPopup", height, "");
    // A won level is left only by claiming.
    dialog.close->GetGameObject().SetActive(false);
    GameObject* panel = dialog.panel;
    const float top = dialog.top;
    GameObject* titleObject = panel->Find("Title");
    // With the close control off the title may use its corner too, so the box widens from 200
    // short of the panel's width to 80 short.
    titleObject->Transform().SetSizeDelta({PanelWidth - 80, 120});
    auto* title = titleObject->GetComponent<engine::ui::Text>();
    title->SetStyle(engine::ui::FontStyle::Bold);
    title->SetFontSize(60);

    // The level's groups, scrolled from the bottom to the top as the popup opens. The viewport holds four
    // whole panels (150 high, 16 apart), so a four-group level shows no panel cut in half.
    const float groupsHeight = 4 * 150 + 3 * 16;
    // The viewport is 4 * 150 + 3 * 16 = 648 high. Half of that goes into the position, so its
    // upper edge stays 200 below the panel's top even if the height changes.
    GameObject* viewport =
        Child("FoundGroups", panel, {PanelWidth - 100, groupsHeight}, {0, top - 200 - groupsHeight / 2});
    // The mask cuts the groups to this image's rectangle, so the viewport needs an image although
    // it is nearly transparent and not drawn itself.
    viewport->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0.01f});
    viewport->AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
    GameObject* content = GameObject::Create("Content", viewport);
    // Hangs from the viewport's top edge and grows downward; the fitter replaces the first height
    // of 648 with what the groups need.
    content->Transform().SetAnchorMin({0, 1});
    content->Transform().SetAnchorMax({1, 1});
    content->Transform().SetPivot({0.5f, 1});
    content->Transform().SetSizeDelta({0, groupsHeight});
    auto* layout = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(16);
    layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    layout->SetChildForceExpand(false, false);
    content->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll->SetViewport(&viewport->Transform());
    scroll->SetContent(&content->Transform());
    scroll->SetAxes(false, true);

    auto* hard =
        LabelAt(panel, "HardLevelCompleted", "", 44, HardColor, {PanelWidth - 120, 120}, {0, top - 840});

    // The chapter: bar, its count and the chest whose bubble lists the chapter's rewards.
    auto* chapterLabel =
        LabelAt(panel, "ChapterLabel", "Chapter reward", 40, MutedColor, {560, 60}, {-60, top - 940});
    auto* bar = ChapterBar(panel, {-60, top - 1000});
    auto* chapterText = LabelAt(panel, "ChapterText", "0/7", 38, InkColor, {200, 60}, {-60, top - 1060});
    UIButton* chest = PanelButton(panel, "Chest", "?", CoinColor, MainLabelColor, {120, 120}, {300, top - 1000});
    // Its lower edge is 930 below the panel's top and the chest begins at 940, so the open bubble
    // stands just above the chest without covering it.
    GameObject* bubble = Child("Bubble", panel, {420, 220}, {200, top - 820});
    ThemedNoTaps(*bubble, QuietButtonColor, 32);
    auto* bubbleText = LabelAt(bubble, "Text", "", 38, InkColor, {380, 200}, {0, 0});
    bubble->SetActive(false);

    // Rewards won in live events this level.
    GameObject* rewards = Child("EventRewards", panel, {PanelWidth - 120, 120}, {0, top - 1160});
    auto* rewardsRow = rewards->AddComponent<engine::ui::HorizontalLayoutGroup>();
    rewardsRow->SetSpacing(20);
    rewardsRow->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    rewardsRow->SetChildForceExpand(false, false);

    GameObject* coin = Child("Coin", panel, {60, 60}, {-70, top - 1250});
    ThemedNoTaps(*coin, CoinColor, 30);
    auto* coinText = LabelAt(panel, "CoinText", "0", 52, InkColor, {160, 70}, {30, top - 1250});

    // A row, so the plain claim stands in the middle when the doubled one is hidden.
    GameObject* claims = Child("Claims", panel, {PanelWidth - 120, ButtonHeight}, {0, -top + 110});
    auto* claimsRow = claims->AddComponent<engine::ui::HorizontalLayoutGroup>();
    claimsRow->SetSpacing(40);
    claimsRow->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    claimsRow->SetChildForceExpand(false, false);
    // The row's layout places both claims, so their own positions are 0. Together they take 360 +
    // 40 + 360 = 760.
    UIButton* claim = PanelButton(claims, "Claim", "GET 0", QuietButtonColor, InkColor, {360, ButtonHeight}, {0, 0});
    UIButton* claim2x =
        PanelButton(claims, "Claim2x", "GET 0", AdButtonColor, MainLabelColor, {360, ButtonHeight}, {0, 0});
    LabelAt(&claim2x->GetGameObject(), "Ad", "AD", 28, MainLabelColor, {80, 40}, {140, 50});

    auto* popup = dialog.object->AddComponent<LevelSucceedPopup>();
    popup->_levelCompletedText = title;
    popup->_foundGroups = content;
    popup->_scrollRect = scroll;
    popup->_hardLevelCompletedText = hard;
    popup->_chapterSlider = bar;
    popup->_chapterText = chapterText;
    popup->_chapterLabel = &chapterLabel->GetGameObject();
    popup->_chestButton = chest;
    // The chest serves twice: as the button to tap and as the object behind `_giftImage`.
    popup->_giftImage = &chest->GetGameObject();
    popup->_bubble = bubble;
    popup->_bubbleText = bubbleText;
    popup->_rewardsContainer = rewards;
    popup->_coinText = coinText;
    popup->_coinButton = claim;
    popup->_coinButton2x = claim2x;
    popup->_claimCoinText = ButtonLabel(*claim);
    popup->_claim2xCoinText = ButtonLabel(*claim2x);
    return popup;
}

KeepPlayingPopup* BuildKeepPlayingPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1400;
    Dialog dialog = MakeDialog(parent, "KeepPlayingPopup", height, "Out of mistakes");
    dialog.close->GetGameObject().SetActive(false);
    const float top = dialog.top;

    // The offer page.
    GameObject* offer = Child("Offer", dialog.panel, {PanelWidth, height}, {0, 0});
    auto* only =
        LabelAt(offer, "OnlyCertainAmount", "", 46, HardColor, {PanelWidth - 120, 80}, {0, top - 220});
    LabelAt(offer, "Body", "Keep playing with extra mistakes?", 46, MutedColor, {PanelWidth - 120, 120},
            {0, top - 330});
    const float bundleHeight = 300;
    Bundle* bundle = BuildBundleCard(offer, {PanelWidth - 120, bundleHeight}, {0, top - 560});
    bundle->GetGameObject().SetActive(false);
    GameObject* losing = LosingRow(offer, {0, top - 800});

    UIButton* coins = PanelButton(offer, "KeepPlaying", "", MainButtonColor, MainLabelColor, {640, ButtonHeight},
                             {0, -top + 450});
    auto* mistakes =
        LabelAt(&coins->GetGameObject(), "Mistakes", "+3", 54, MainLabelColor, {160, 100}, {-220, 0});
    GameObject* coin = Child("Coin", &coins->GetGameObject(), {56, 56}, {120, 0});
    ThemedNoTaps(*coin, CoinColor, 28);
    auto* price = LabelAt(&coins->GetGameObject(), "Price", "250", 54, MainLabelColor, {180, 100}, {230, 0});
    ButtonLabel(*coins)->SetText("");

    UIButton* ad = PanelButton(offer, "KeepPlayingRewarded", "", AdButtonColor, MainLabelColor,
                          {640, ButtonHeight}, {0, -top + 280});
    auto* adMistakes =
        LabelAt(&ad->GetGameObject(), "Mistakes", "+1", 54, MainLabelColor, {160, 100}, {-220, 0});
    LabelAt(&ad->GetGameObject(), "Watch", "Watch an ad", 46, MainLabelColor, {360, 100}, {90, 0});
    ButtonLabel(*ad)->SetText("");
    UIButton* giveUp =
        PanelButton(offer, "GiveUp", "Give up", QuietButtonColor, InkColor, {640, ButtonHeight}, {0, -top + 110});

    // The give-up page: a last look at what leaving costs.
    GameObject* confirm = Child("GiveUpPage", dialog.panel, {PanelWidth, height}, {0, 0});
    LabelAt(confirm, "Body", "Give up this level?\nYou will lose a life and your progress.", 50, MutedColor,
            {PanelWidth - 120, 300}, {0, top - 400});
    UIButton* leave =
        PanelButton(confirm, "GiveUp", "Give up", HardColor, MainLabelColor, {640, ButtonHeight}, {0, -top + 110});
    // Both pages lie over each other at the panel's full size, so one of them has to be inactive;
    // the dialog starts on the offer.
    confirm->SetActive(false);

    // Without a bundle the panel loses the card and the gap over it: the question stays under the
    // title, the losing row and the buttons stay on the panel's bottom.
    for (const char* name : {"Title", "Close"}) PinToEdge(*dialog.panel->Find(name), true, height);
    // Read before the loop, because pinning the row itself changes its y from -100 to 600, and
    // parts compared with that value afterwards would go to the wrong edge.
    const float losingRowY = losing->Transform().AnchoredPosition().y;
    for (GameObject* page : {offer, confirm}) {
        // The page stretches with the panel, so a part pinned to the page's edge is also held to
        // the panel's. Parts have to be added before this loop, or they keep their centre anchors.
        page->Transform().Stretch();
        for (std::size_t i = 0; i < page->ChildCount(); ++i) {
            GameObject* part = page->Child(i);
            // On the offer page the question at 370 and the bundle card at 140 lie above the row's
            // -100 and go to the top. The row is not above its own height, so it goes to the
            // bottom with the buttons.
            PinToEdge(*part, part->Transform().AnchoredPosition().y > losingRowY, height);
        }
    }

    auto* popup = dialog.object->AddComponent<KeepPlayingPopup>();
    popup->_panel = dialog.panel;
    // The height that falls away without the card: its own 300 plus the 20 between the question,
    // which ends at y 310, and the card, which starts at 290.
    popup->_bundleSpace = bundleHeight + 20;
    popup->loseableRewards = EventLoseableRewards;
    popup->_mistakePanel1 = offer;
    popup->_mistakePanel2 = confirm;
    popup->_onlyCertainAmountOfPeopleText = only;
    popup->_endOfGameBundle = bundle;
    popup->_losingRewardsRect = losing;
    popup->keepPlayingButton = coins;
    popup->_keepPlayingAmountText = price;
    popup->_keepPlayingMistakeText = mistakes;
    popup->keepPlayingRewardedButton = ad;
    popup->_keepPlayingRewarded = &ad->GetGameObject();
    popup->_rewardedMistakeAmountText = adMistakes;
    // Each page has its own give-up button: index 0 is the one on the offer, index 1 the one on
    // the give-up page.
    popup->giveUpButtons[0] = giveUp;
    popup->giveUpButtons[1] = leave;
    return popup;
}

QuitLevelPopup* BuildQuitLevelPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 900;
    Dialog dialog = MakeDialog(parent, "QuitLevelPopup", height, "Leave level?");
    // The sentence and the row of rewards share the same centre at y 60, as two forms of the same
    // message. The row starts inactive, so the two do not overlap at first.
    GameObject* single = Child("SingleLosing", dialog.panel, {PanelWidth - 120, 260}, {0, 60});
    Label(*single, "You will lose a life and your progress in this level.", 46, MutedColor);
    GameObject* losing = LosingRow(dialog.panel, {0, 60});
    UIButton* quit = PanelButton(dialog.panel, "Quit", "Leave", HardColor, MainLabelColor, {520, ButtonHeight},
                            {0, -dialog.top + 110});
    auto* popup = dialog.object->AddComponent<QuitLevelPopup>();
    popup->loseableRewards = EventLoseableRewards;
    popup->closeButton = dialog.close;
    popup->_singleLosingObject = single;
    popup->_multipleLosingObjects = losing;
    popup->quitButton = quit;
    // Here the close control stays on, because the question can be turned down: closing only hides
    // the popup.
    dialog.close->Click.Subscribe([popup](UIButton&) { popup->Hide(false); }, *popup);
    return popup;
}

LevelFailedPopup* BuildLevelFailedPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1000;
    Dialog dialog = MakeDialog(parent, "LevelFailedPopup", height, "Level failed");
    dialog.close->GetGameObject().SetActive(false);
    GameObject* single = Child("SingleLosing", dialog.panel, {PanelWidth - 120, 100}, {0, 200});
    Label(*single, "Out of mistakes.", 46, MutedColor);
    // As in the quit dialog, the row shares the sentence's position and starts inactive.
    GameObject* losing = LosingRow(dialog.panel, {0, 200});
    // Handed to the popup with the {loseText} marker still in the text, so a change of the wording
    // has to keep the marker.
    auto* sentence = LabelAt(dialog.panel, "LoseRewards", "If you quit, you will lose {loseText} a life.", 44,
                             MutedColor, {PanelWidth - 120, 160}, {0, 40});
    // With `top` at 500, Try again is centred at -220 and Quit at -390, the same step of 170 that
    // separates the buttons of the keep-playing dialog.
    UIButton* again = PanelButton(dialog.panel, "TryAgain", "Try again", MainButtonColor, MainLabelColor,
                             {520, ButtonHeight}, {0, -dialog.top + 280});
    UIButton* quit = PanelButton(dialog.panel, "Quit", "Quit", QuietButtonColor, InkColor, {520, ButtonHeight},
                            {0, -dialog.top + 110});
    auto* popup = dialog.object->AddComponent<LevelFailedPopup>();
    popup->loseableRewards = EventLoseableRewards;
    popup->_singleLosingObject = single;
    popup->_multipleLosingObjects = losing;
    popup->_loseRewardsText = sentence;
    popup->tryAgainButton = again;
    popup->quitButton = quit;
    return popup;
}

}  // namespace game

/*
 * Builds the currency challenge's screens in code and registers the builders under template names.
 * BuildPage puts the page component on the root first, then hands it to the header, board, buy
 * button and end view builders, which create their objects under one body and store pointers to
 * them in the component's fields. The board is built without rows: it carries only the row
 * template's name, under which BuildMissionRow is registered. Texts that depend on the event start
 * empty, and the parts for other states (claim button, claimed mark, lock, end view) start
 * inactive.
 */
#include "game/scenes/CurrencyChallengeTemplates.h"

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/layout/AutoActiveVerticalScrollComponent.h"
#include "framework/text/TextMeshProAdapter.h"
#include "game/events/currency/ui/CurrencyChallengeEventPopupItem.h"
#include "game/events/currency/ui/CurrencyChallengeMissionComponent.h"
#include "game/events/currency/ui/CurrencyChallengeMissionsComponent.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/EventTemplates.h"
#include "game/scenes/TableIcon.h"
#include "game/store/PurchasedButton.h"
#include "game/ui/SliderProgress.h"
#include "game/ui/InlineIcons.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace dialog;

// Used both by the board's list and at registration, so the name asked for and the name registered
// cannot drift apart.
constexpr const char* RowTemplate = "CurrencyChallengeMission";
// Mission titles hold at most one inline icon; one spare.
constexpr int InlineIconsPerTitle = 2;
constexpr float PageHeight = 1400;
// Positions count from the parent's centre with y upward, so the page's top edge is at 700 and its
// bottom edge at -700.
constexpr float Top = PageHeight / 2;
constexpr Vector2 RowSize{800, 170};
constexpr float RowSpacing = 18;
constexpr float ListTop = 290;
// The buy button's caption reaches up to -469 (button centre -590, caption 96 higher, half its
// height 25), so the list can come down by at most 29 before the two touch.
constexpr float ListBottom = -440;
// Down to the panel's lower margin once the buy button has gone.
constexpr float ListBottomWithoutPass = -(PageHeight / 2) + 40;
// In these pairs the light theme's colour comes first and the dark theme's second.
constexpr Pair RowColor{Color::FromBytes(240, 233, 220), Color::FromBytes(50, 54, 72)};
constexpr Pair ShadeColor{Color::FromBytes(214, 200, 240), Color::FromBytes(76, 66, 112)};
constexpr Pair TrackColor{Color::FromBytes(214, 206, 192), Color::FromBytes(34, 36, 48)};
constexpr Pair FillColor{Color::FromBytes(240, 170, 48), Color::FromBytes(246, 182, 64)};
constexpr Pair BuyColor{Color::FromBytes(76, 175, 96), Color::FromBytes(86, 190, 108)};
constexpr Pair BadgeColor{Color::FromBytes(224, 72, 82), Color::FromBytes(232, 86, 96)};
constexpr Pair AccentColor{Color::FromBytes(126, 87, 194), Color::FromBytes(179, 136, 255)};
constexpr Pair ClaimedColor{Color::FromBytes(60, 140, 84), Color::FromBytes(120, 210, 140)};
constexpr Pair LockColor{Color::FromBytes(60, 62, 78), Color::FromBytes(16, 18, 26)};

// An icon of the icon table; a missing one leaves the image clear.
engine::ui::Image* Icon(GameObject* parent, const std::string& name, const std::string& icon, Vector2 size,
                        Vector2 position) {
    return TableIcon(*Child(name, parent, size, position), icon, Color::Clear());
}

// Returns its argument, so a Label call can be wrapped and its result stored in one expression.
engine::ui::Text* Bold(engine::ui::Text* text) {
    text->SetStyle(engine::ui::FontStyle::Bold);
    return text;
}

// Builds a display-only progress bar: the slider is used for its fill alone, with interaction,
// transitions and raycasts off. The label goes back through the out parameter, since
// SliderProgress is given only the slider; the caller must pass a valid pointer.
SliderProgress* Bar(GameObject* parent, Vector2 size, Vector2 position, engine::ui::Text** label) {
    GameObject* bar = Child("Progress", parent, size, position);
    // A radius of half the height gives round ends: 22 for the 44-high bar of a mission.
    Themed(*bar, TrackColor, static_cast<int>(size.y / 2))->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->SetInteractable(false);
    slider->SetTransition(engine::ui::Selectable::Transition::None);
    GameObject* fill = GameObject::Create("Fill", bar);
    fill->Transform().Stretch();
    Themed(*fill, FillColor, static_cast<int>(size.y / 2))->SetRaycastTarget(false);
    // The slider drives this rect to show its value. The label is a child of the bar and not of
    // the fill, so it keeps its place whatever the fill does.
    slider->SetFillRect(&fill->Transform());
    *label = Bold(Label(*Child("Text", bar, size, {0, 0}), "", 28, InkColor));
    auto* progress = bar->AddComponent<SliderProgress>();
    progress->slider = slider;
    return progress;
}

// One mission: the reward on a shaded tile at the left, the title and bar in the middle, the claim
// button (or the lock, or the claimed mark) at the right.
void BuildMissionRow(GameObject& root) {
    root.Transform().SetSizeDelta(RowSize);
    auto* row = root.AddComponent<CurrencyChallengeMissionComponent>();
    row->fader = root.AddComponent<engine::ui::CanvasGroup>();
    row->mainBG = Themed(root, RowColor, 28);
    row->mainBG->SetRaycastTarget(false);
    // A done row's card is rounder, its reward tile a disc.
    row->claimedBG = engine::render::Shapes::RoundedRect(2 * 60 + 2, 2 * 60 + 2, 60);
    const float left = -RowSize.x / 2;
    GameObject* tile = Child("Darker", &root, {136, 136}, {left + 90, 0});
    // The radius is 0 because the tile's shape comes from darkerNormal, set a few lines below.
    row->darkerImage = Themed(*tile, ShadeColor, 0);
    row->darkerImage->SetRaycastTarget(false);
    row->darkerNormal = engine::render::Shapes::RoundedRect(136, 136, 28);
    // Both shapes are 136 across like the tile, so swapping one for the other changes the outline
    // and not the size.
    row->darkerClaim = engine::render::Shapes::Circle(136);
    row->darkerImage->SetSprite(row->darkerNormal);
    GameObject* reward = Child("Reward", &root, {136, 136}, {left + 90, 0});
    row->rewardImage = reward->AddComponent<engine::ui::Image>();
    // Clear while there is no sprite, so no plain block shows on the tile before the reward
    // picture is set.
    row->rewardImage->SetColor(Color::Clear());
    row->rewardImage->SetPreserveAspect(true);
    row->rewardImage->SetRaycastTarget(false);
    // These two calls replace the size and position given at creation: the picture ends up 80
    // square and 16 above the middle, which leaves the lower part of the tile to the amount.
    reward->Transform().SetSizeDelta({80, 80});
    reward->Transform().SetAnchoredPosition({left + 90, 16});
    row->rewardText = Bold(Label(*Child("Amount", &root, {136, 44}, {left + 90, -44}), "", 32, InkColor));

    // Spans x from -230 to 210. The claim button starts at 215, so a wider title would run under
    // it.
    row->missionTitleText = Label(*Child("Title", &root, {440, 70}, {-10, 36}), "", 36, InkColor,
                                  engine::ui::TextAnchor::MiddleLeft);
    // Titles with a forced break take two lines: they shrink to fit them.
    row->missionTitleText->SetFontSizeRange(24, 36);
    row->missionTitleText->SetAutoSize(true);
    row->missionTitleIcons = AddInlineIcons(*row->missionTitleText, InlineIconsPerTitle);
    GameObject* container = Child("Container", &root, {440, 44}, {-10, -34});
    engine::ui::Text* progressLabel = nullptr;
    // The bar fills its container exactly; the row keeps the container as well, so bar and label
    // can be switched as one.
    row->progress = Bar(container, {440, 44}, {0, 0}, &progressLabel);
    row->progressText = progressLabel;
    row->container = container;

    // Shared centre of the claim button and the claimed mark, at x 290. They occupy the same spot,
    // so only one of them should be active at a time.
    const Vector2 side{RowSize.x / 2 - 110, -14};
    row->claimButton = Button(&root, "Claim", "Claim", BuyColor, MainLabelColor, {150, 84}, side, 40);
    row->claimButton->GetGameObject().SetActive(false);
    GameObject* claimed = Child("Claimed", &root, {180, 60}, side);
    Bold(Label(*claimed, "Claimed", 36, ClaimedColor));
    claimed->SetActive(false);
    row->claimedText = claimed;
    // In the row's corner above the claim button, so a locked claim stays readable and is refused.
    constexpr float lockSize = 52;
    // With a half width of 400 and half height of 85 the lock's centre is (368, 56). Its lower
    // edge is then at 30, just above the claim button's top at 28, so a change to the button's
    // height or position needs a look here.
    GameObject* lock = Child("Locked", &root, {lockSize, lockSize},
                             {RowSize.x / 2 - lockSize / 2 - 6, RowSize.y / 2 - lockSize / 2 - 3});
    Themed(*lock, LockColor, static_cast<int>(lockSize / 2))->SetRaycastTarget(false);
    Icon(lock, "Padlock", "padlock", {36, 36}, {0, 0});
    lock->SetActive(false);
    row->lockedObject = lock;
}

// Puts the adapter on the text's own object and points it at that text, for components that take
// an adapter and not a plain text.
framework::TextMeshProAdapter* Adapter(engine::ui::Text* text) {
    auto* adapter = text->GetGameObject().AddComponent<framework::TextMeshProAdapter>();
    adapter->SetTarget(text);
    return adapter;
}

// The scroll view of the rows: a masked window over a content the layout and fitter size while
// the rows are made.
void BuildBoard(GameObject& body, CurrencyChallengeEventPopupItem& page) {
    const float height = ListTop - ListBottom;
    // The centre is the mean of the two edges, (290 - 440) / 2 = -75, with a height of 730. The
    // extra 20 of width leaves 10 on either side of a row.
    GameObject* view = Child("Missions", &body, {RowSize.x + 20, height}, {0, (ListTop + ListBottom) / 2});
    const EventScrollList parts = BuildEventScrollList(*view, RowSpacing);
    GameObject* content = parts.content;
    engine::ui::VerticalLayoutGroup* layout = parts.layout;
    engine::ui::ContentSizeFitter* fitter = parts.fitter;
    framework::AutoActiveVerticalScrollComponent* autoActive = parts.autoActive;
    auto* list = view->AddComponent<CurrencyChallengeMissionsComponent>();
    list->rowTemplate = RowTemplate;
    // Rows go under the scrolled content, not under the view, so the layout and the fitter act on
    // them.
    list->progressParent = content;
    page.missions = list;
    page.missionsFitter = fitter;
    page.missionsLayout = layout;
    page.missionsScrollView = autoActive;
    page.missionsViewport = view;
    // The extra height the list may take without the buy button: -440 - (-660) = 220.
    page.missionsRoomWithoutPass = ListBottom - ListBottomWithoutPass;
}

void BuildHeader(GameObject& body, CurrencyChallengeEventPopupItem& page) {
    Bold(Label(*Child("Title", &body, {PanelWidth - 240, 110}, {0, Top - 90}), "Currency Challenge", 52, InkColor));
    page.helpButton = Button(&body, "Help", "?", QuietButtonColor, InkColor, {100, 100}, {-PanelWidth / 2 + 80, Top - 80});
    page.closeButton = Button(&body, "Close", "X", QuietButtonColor, InkColor, {100, 100}, {PanelWidth / 2 - 80, Top - 80});

    GameObject* badge = Child("Badge", &body, {160, 120}, {-PanelWidth / 2 + 120, Top - 230});
    Themed(*badge, BadgeColor, 30)->SetRaycastTarget(false);
    page.discountText = Bold(Label(*Child("Discount", badge, {160, 64}, {0, 18}), "", 46, MainLabelColor));
    // Kept by the page along with the number, so both parts of the badge can be changed.
    page.discountStringText = Label(*Child("DiscountText", badge, {160, 40}, {0, -30}), "OFF", 28, MainLabelColor);

    GameObject* timerGroup = Child("MissionTimer", &body, {620, 190}, {90, Top - 250});
    GameObject* pill = Child("TimerPill", timerGroup, {320, 72}, {0, 56});
    Themed(*pill, AccentColor, 38)->SetRaycastTarget(false);
    page.timerText = Bold(Label(*Child("Timer", pill, {320, 66}, {0, 0}), "", 38, MainLabelColor));
    Label(*Child("DescSmall", timerGroup, {620, 44}, {0, -8}), "Play to complete missions", 32,
          MutedColor);
    Bold(Label(*Child("DescLarger", timerGroup, {620, 50}, {0, -56}), "The VIP Pass unlocks rewards", 34,
               InkColor));
    page.missionTimer = timerGroup;
    // Sits 6 above the list: its centre is at 324 and half its height is 28, so its lower edge is
    // at 296 against the list's top of 290.
    page.earnUpToText = Label(*Child("EarnUpTo", &body, {PanelWidth - 80, 56}, {0, ListTop + 34}), "", 34, AccentColor);
}

void BuildBuyButton(GameObject& body, CurrencyChallengeEventPopupItem& page) {
    // Shows the loading text from the start, until the price replaces it.
    UIButton* button = Button(&body, "Buy", PurchasedButton::LoadingText, BuyColor, MainLabelColor, {560, 130},
                              {0, -Top + 110}, 50);
    // Relies on the Button helper naming its text child "Label"; the result is used without a null
    // check, so renaming that child breaks this line.
    auto* label = button->GetGameObject().Find("Label")->GetComponent<engine::ui::Text>();
    // With rich text off the price is shown character for character, and nothing in it is read as
    // markup.
    label->SetRichTextEnabled(false);
    auto* buy = button->GetGameObject().AddComponent<PurchasedButton>();
    buy->priceText = Adapter(label);
    // A child of the button, so it moves with it and disappears when the button is hidden.
    Bold(Label(*Child("VipCaption", &button->GetGameObject(), {560, 50}, {0, 96}), "Get the VIP Pass", 34, AccentColor));
    page.iapButton = buy;
}

// Shown instead of the board once the event has ended or is complete, with the start button's
// Claim or Close.
void BuildEndContainer(GameObject& body, CurrencyChallengeEventPopupItem& page) {
    GameObject* end = Child("End", &body, {PanelWidth - 80, PageHeight - 300}, {0, -60});
    Icon(end, "Icon", "currencychallenge", {220, 220}, {0, 330});
    page.endedTitle = Bold(Label(*Child("EndedTitle", end, {PanelWidth - 120, 120}, {0, 150}), "", 80, InkColor));
    page.endedDescription =
        Label(*Child("EndedDescription", end, {PanelWidth - 140, 200}, {0, -20}), "", 46, MutedColor);
    // Placed from the container's lower edge: half of its 1100 height is 550, so the centre is at
    // -460. The text is empty because the page sets it through buttonText.
    UIButton* start = Button(end, "Start", "", MainButtonColor, MainLabelColor, {560, ButtonHeight},
                             {0, -(PageHeight - 300) / 2 + 90});
    page.startButton = start;
    page.buttonText = start->GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
    end->SetActive(false);
    page.endContainer = end;
}

void BuildPage(GameObject& root) {
    root.Transform().Stretch();
    GameObject* body = GameObject::Create("Body", &root);
    body->Transform().Stretch();
    // The component must exist before the builders below run, as each of them writes into its
    // fields.
    auto* page = root.AddComponent<CurrencyChallengeEventPopupItem>();
    BuildHeader(*body, *page);
    BuildBoard(*body, *page);
    BuildBuyButton(*body, *page);
    BuildEndContainer(*body, *page);
    // Called once the header, board, button and end view are all in the body.
    page->animation = AnimatedEventBody(root, *body);
}

void BuildHelpPage(GameObject& root) {
    GameObject* body = BuildEventHelpPage(
        root, {"<b>How it works</b>",
               "Every mission on the board fills as you play: spend coins, use boosters, win levels.\n\n"
               "Finished missions wait for you to claim their rewards.\n\n"
               "The VIP Pass unlocks every claim, and VIP missions start counting only once you have it.\n\n"
               "With the pass, rewards left unclaimed are paid when the event ends.",
               42, 700, -80});
    // Added to the body the help builder returns, above its text; with y at 400 the icon covers
    // 300 to 500.
    Icon(body, "Icon", "currencychallenge", {200, 200}, {0, Top - 300});
}

}  // namespace

void RegisterCurrencyChallengeTemplates() {
    RegisterTemplate("CurrencyChallengeEventPopupItem", BuildPage);
    RegisterTemplate("CurrencyChallengeHelpedPopupItem", BuildHelpPage);
    RegisterTemplate(RowTemplate, BuildMissionRow);
}

}  // namespace game

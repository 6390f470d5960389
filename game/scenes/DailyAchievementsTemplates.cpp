/*
 * Builds the daily achievements page with its help page, and the pieces the page repeats: day
 * buttons, mission rows and reward markers. BuildPage creates the day buttons at once from a local
 * prefab, while rows and markers are handed to the page component as prefabs to instantiate later.
 * Each builder creates its objects first, then fills a component's fields with pointers to them;
 * from then on the component decides what is shown. Parts for other states, such as locks, ticks,
 * claim buttons and the end view, therefore start inactive.
 */
#include "game/scenes/DailyAchievementsTemplates.h"

#include <string>
#include <vector>

#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/ThreeDotLoading.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/events/daily/DailyAchievementsGameEvent.h"
#include "game/events/daily/ui/DailyAchievementsEventDayButton.h"
#include "game/events/daily/ui/DailyAchievementsEventMissionItem.h"
#include "game/events/daily/ui/DailyAchievementsEventPopupItem.h"
#include "game/events/daily/ui/RewardCountPairItem.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/DrawnIcons.h"
#include "game/scenes/EventTemplates.h"
#include "game/scenes/MenuPopups.h"
#include "game/theme/ThemedImageColor.h"
#include "game/ui/SliderProgress.h"
#include "game/ui/InlineIcons.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIButtonAnimationComponent.h"
#include "game/ui/UIElementGroupAnimationComponent.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace dialog;

// Mission titles hold at most one inline icon; one spare.
constexpr int InlineIconsPerTitle = 2;
constexpr float PageHeight = 1400;
constexpr float Top = PageHeight / 2;
constexpr float BarWidth = 620;
constexpr float BarHeight = 44;
// Height of the points bar's centre. The bar, the reward markers and the chest are placed from it,
// so they move together, but the day buttons below have their own DaysY.
constexpr float BarY = 262;
constexpr Vector2 DayButtonSize{104, 120};
// Distance between centres: with buttons 104 wide it leaves a gap of 14.
constexpr float DaySpacing = 118;
constexpr float DaysY = 100;
constexpr Vector2 RowSize{820, 170};
constexpr float RowSpacing = 18;
// Top edge of the mission list, 20 below the day buttons, whose lower edge is at 100 - 60 = 40.
constexpr float ListTop = 20;
constexpr Vector2 PairSize{110, 150};

constexpr Pair CardColor{Color::FromBytes(255, 252, 246), Color::FromBytes(48, 52, 68)};
constexpr Pair ClaimCardColor{Color::FromBytes(226, 244, 224), Color::FromBytes(40, 72, 56)};
constexpr Pair RewardsColor{Color::FromBytes(240, 233, 220), Color::FromBytes(58, 62, 80)};
constexpr Pair ClaimRewardsColor{Color::FromBytes(200, 232, 196), Color::FromBytes(52, 96, 70)};
constexpr Pair TrackColor{Color::FromBytes(222, 214, 200), Color::FromBytes(30, 32, 44)};
constexpr Pair FillColor{Color::FromBytes(242, 168, 42), Color::FromBytes(250, 184, 64)};
constexpr Pair AccentColor{Color::FromBytes(126, 87, 194), Color::FromBytes(179, 136, 255)};
constexpr Pair ClaimColor{Color::FromBytes(92, 156, 110), Color::FromBytes(102, 176, 124)};
constexpr Pair DayColor{Color::FromBytes(255, 255, 255), Color::FromBytes(104, 112, 142)};
constexpr Pair LockColor{Color::FromBytes(99, 116, 133), Color::FromBytes(222, 226, 238)};
// A single colour, not a pair: the badge looks the same in both themes.
constexpr Color Badge = Color::FromBytes(219, 71, 64);

// Its grey, #637485, is the light value of LockColor (99, 116, 133). The colour is part of the
// drawing, so this lock does not change with the theme, unlike the white one below.
const std::string LockIcon =
    "<rect x='18' y='42' width='60' height='46' rx='10' fill='#637485'/>"
    "<path d='M30,44 V30 A18,18 0 0 1 66,30 V44' fill='none' stroke='#637485' stroke-width='10'/>";
// White, so the theme tints it.
const std::string WhiteLockIcon =
    "<rect x='18' y='42' width='60' height='46' rx='10' fill='white'/>"
    "<path d='M30,44 V30 A18,18 0 0 1 66,30 V44' fill='none' stroke='white' stroke-width='10'/>";
const std::string ChestIcon =
    "<rect x='10' y='40' width='76' height='46' rx='6' fill='#b7702e'/>"
    "<path d='M10,42 V34 A20,20 0 0 1 30,14 H66 A20,20 0 0 1 86,34 V42Z' fill='#d98c3a'/>"
    "<rect x='10' y='38' width='76' height='8' fill='#f2b632'/>"
    "<rect x='40' y='36' width='16' height='22' rx='4' fill='#f2b632'/>";

// Makes a picture from SVG markup. The name serves twice, as the child's name and, with a prefix,
// as the name given to DrawnIcon; different drawings need different names, which is why the white
// padlock is "LockWhite" and the grey one "Lock".
engine::ui::Image* Icon(GameObject& parent, const std::string& name, const std::string& svg, Vector2 size,
                        Vector2 at) {
    GameObject* object = Child(name, &parent, size, at);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(DrawnIcon("daily_achievements_" + name, svg));
    image->SetPreserveAspect(true);
    // Lets taps through to the button beneath, as these pictures lie on tappable parts.
    image->SetRaycastTarget(false);
    return image;
}

// Three loading dots in a row, passed to the animation from left to right. The returned parent
// object lets the owner switch all of them at once.
GameObject* Dots(GameObject& parent, Vector2 at, Pair color) {
    GameObject* dots = Child("Loading", &parent, {120, 40}, at);
    std::vector<GameObject*> items;
    for (int d = 0; d < 3; ++d) {
        // Centres fall at -36, 0 and 36, so dots of 28 keep 8 between them at full scale.
        GameObject* dot = Child("Dot" + std::to_string(d), dots, {28, 28}, {-36.0f + 36 * static_cast<float>(d), 0});
        // The dots start small, 0.3 * 28 = 8.4 across, before the animation takes over.
        dot->Transform().SetLocalScale({0.3f, 0.3f, 1});
        Themed(*dot, color, 14)->SetRaycastTarget(false);
        items.push_back(dot);
    }
    auto* loading = dots->AddComponent<framework::ThreeDotLoading>();
    loading->SetItems(items);
    loading->SetTiming(0.1f, 0.5f, engine::tween::Ease::OutQuad);
    return dots;
}

// A bar that only displays: the slider takes no input and plays no transitions. The label comes
// back by reference so that the caller can move it or hand it to a component; it hangs on the bar
// and not on the fill, so the fill's size does not affect it.
SliderProgress* Bar(GameObject& parent, const std::string& name, Vector2 size, Vector2 at, Pair fillColor,
                    engine::ui::Text*& label, float fontSize) {
    GameObject* bar = Child(name, &parent, size, at);
    Themed(*bar, TrackColor, static_cast<int>(size.y / 2))->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->SetInteractable(false);
    slider->SetTransition(engine::ui::Selectable::Transition::None);
    GameObject* fill = GameObject::Create("Fill", bar);
    fill->Transform().Stretch();
    Themed(*fill, fillColor, static_cast<int>(size.y / 2))->SetRaycastTarget(false);
    slider->SetFillRect(&fill->Transform());
    label = Label(*Child("Label", bar, size, {0, 0}), "", fontSize, InkColor);
    label->SetStyle(engine::ui::FontStyle::Bold);
    auto* progress = bar->AddComponent<SliderProgress>();
    progress->slider = slider;
    return progress;
}

// A day: its number under a small "Day", a lock over it until it opens, a red count of what it
// has to claim and a tick once it is all claimed.
void BuildDayButton(GameObject& root) {
    root.Transform().SetSizeDelta(DayButtonSize);
    // This image keeps its raycast on, as it is the face of the day's button. Its colour stays in
    // use, while its shape is replaced by the day sprites further down.
    engine::ui::Image* image = Themed(root, DayColor, 26);
    root.AddComponent<engine::ui::Button>();
    Label(*Child("Day", &root, {DayButtonSize.x, 36}, {0, 34}), "Day", 28, MutedColor);
    engine::ui::Text* number = Label(*Child("Number", &root, {DayButtonSize.x, 70}, {0, -16}), "", 56, InkColor);
    number->SetStyle(engine::ui::FontStyle::Bold);
    // The lock covers the number on a face of its own.
    GameObject* lockFace = Child("Locked", &root, {DayButtonSize.x - 12, 76}, {0, -16});
    // The lock face ignores taps, so a tap on a locked day still reaches the day's button.
    Themed(*lockFace, DayColor, 20)->SetRaycastTarget(false);
    engine::ui::Image* lock = Icon(*lockFace, "LockWhite", WhiteLockIcon, {64, 64}, {0, 0});
    // The drawing is white, so the tint alone gives its colour: grey in the light theme and near
    // white in the dark one.
    auto* lockColor = lock->GetGameObject().AddComponent<ThemedImageColor>();
    lockColor->light = LockColor.light;
    lockColor->dark = LockColor.dark;
    // The centre at (44, 52) lets the badge stick out 15 past the button's right and top edges.
    GameObject* badge = Child("Badge", &root, {46, 46}, {DayButtonSize.x / 2 - 8, DayButtonSize.y / 2 - 8});
    auto* badgeImage = badge->AddComponent<engine::ui::Image>();
    badgeImage->SetSprite(engine::render::Shapes::Circle(46));
    badgeImage->SetColor(Badge);
    badgeImage->SetRaycastTarget(false);
    engine::ui::Text* count = Label(*Child("Count", badge, {46, 46}, {0, 0}), "", 30, MainLabelColor);
    count->SetStyle(engine::ui::FontStyle::Bold);
    // Takes the same corner as the badge, so showing both would put one over the other.
    engine::ui::Image* tick = Icon(root, "Tick", TickIcon, {44, 44}, {DayButtonSize.x / 2 - 8, DayButtonSize.y / 2 - 8});
    auto* button = root.AddComponent<UIButton>();
    root.AddComponent<UIButtonAnimationComponent>();
    auto* dayButton = root.AddComponent<DailyAchievementsEventDayButton>();
    dayButton->image = image;
    dayButton->uiButton = button;
    // Both rounded alike: the selected day stands out by its accent edge and full opacity.
    image->SetType(engine::ui::ImageType::Simple);
    // Both sprites are filled white so that the theme's day colour tints them. The edge, #7e57c2,
    // is the light value of AccentColor; it is tinted as well, so it keeps its exact shade only in
    // the light theme, where DayColor is white.
    dayButton->selected = DrawnIcon("daily_achievements_day_selected",
                              "<rect x='4' y='4' width='88' height='88' rx='22' fill='white' stroke='#7e57c2' "
                              "stroke-width='8'/>");
    dayButton->unSelected = DrawnIcon("daily_achievements_day", "<rect x='4' y='4' width='88' height='88' rx='22' fill='white'/>");
    // Starts unselected, with lock, badge and tick hidden below, so a new day shows its plain face
    // until the component sets its state.
    image->SetSprite(dayButton->unSelected);
    dayButton->text = number;
    dayButton->lockImage = lockFace;
    dayButton->redNotificationImage = badge;
    dayButton->claimableMissionAmountText = count;
    dayButton->tickImage = &tick->GetGameObject();
    lockFace->SetActive(false);
    badge->SetActive(false);
    tick->GetGameObject().SetActive(false);
}

// A mission row: icon, title, progress or claim, and its one or two rewards on the right.
void BuildMissionItem(GameObject& root) {
    root.Transform().SetSizeDelta(RowSize);
    engine::ui::Image* bg = Themed(root, CardColor, 30);
    const float left = -RowSize.x / 2;
    GameObject* iconHolder = Child("MissionIcon", &root, {110, 110}, {left + 80, 0});
    auto* icon = iconHolder->AddComponent<engine::ui::Image>();
    // A plain round stand-in until the kind's icon has loaded.
    icon->SetSprite(engine::render::Shapes::Circle(110));
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    GameObject* dots = Dots(*iconHolder, {0, 0}, AccentColor);
    // Title, progress bar and claim button all start at x -255: here -410 + 315 - 160. Keep that
    // edge in common when changing a width, since positions are centres.
    engine::ui::Text* title = Label(*Child("Title", &root, {320, 84}, {left + 315, 30}), "", 32, InkColor,
                                    engine::ui::TextAnchor::MiddleLeft);
    // A title with a forced break ("Watch rewarded ads 1 \n... times.") shrinks to keep its two lines.
    title->SetFontSizeRange(24, 32);
    title->SetAutoSize(true);
    engine::ui::Text* progressLabel = nullptr;
    SliderProgress* progress = Bar(root, "Progress", {330, 40}, {left + 320, -42}, AccentColor, progressLabel, 28);
    // Lies over the progress bar's place, as does the tick below. The bar is the one left active
    // at first, and the component has to swap them.
    UIButton* claim = Button(&root, "Claim", "Claim", ClaimColor, MainLabelColor, {240, 70}, {left + 275, -40}, 40);
    engine::ui::Image* tick = Icon(root, "Tick", TickIcon, {70, 70}, {left + 220, -40});

    // Covers x from 75 to 395 in the row, starting where the progress bar ends, so neither can
    // grow toward the other without overlap.
    GameObject* rewardsBgObject = Child("RewardsBg", &root, {320, 150}, {RowSize.x / 2 - 175, 0});
    engine::ui::Image* rewardsBg = Themed(*rewardsBgObject, RewardsColor, 24);
    rewardsBg->SetRaycastTarget(false);
    GameObject* rewards = Child("Rewards", rewardsBgObject, {320, 150}, {0, 0});
    // Added before the loop because the loop writes straight into its rewardPairs.
    auto* row = root.AddComponent<DailyAchievementsEventMissionItem>();
    for (int k = 0; k < 2; ++k) {
        // The slots are 110 wide and centred at -80 and 80, which leaves 50 between them for the
        // plus sign. A third reward would need new positions as well as a larger loop.
        GameObject* slot = Child("Reward" + std::to_string(k), rewards, PairSize, {k == 0 ? -80.0f : 80.0f, 0});
        GameObject* place = Child("Icon", slot, PairSize, {0, 0});
        // Keeps the slot, to show or hide the pair, and the inner transform as the place for the
        // reward's view.
        row->rewardPairs[static_cast<std::size_t>(k)] = {slot, &place->Transform()};
    }
    engine::ui::Text* plus = Label(*Child("Plus", rewards, {40, 60}, {0, 10}), "+", 44, MutedColor);
    plus->SetStyle(engine::ui::FontStyle::Bold);
    // A sibling of the rewards container on the same tile, so the rewards can be hidden while the
    // lock shows in their place.
    engine::ui::Image* locked = Icon(*rewardsBgObject, "Lock", LockIcon, {80, 80}, {0, 0});

    // Over the whole row while it is locked: a tap says when it opens.
    GameObject* upper = Child("Upper", &root, RowSize, {0, 0});
    auto* upperImage = upper->AddComponent<engine::ui::Image>();
    // Invisible but still a raycast target, so it catches taps meant for the row beneath, the
    // claim button included, while it is active.
    upperImage->SetColor(Color::Clear());
    upper->AddComponent<engine::ui::Button>();
    auto* upperButton = upper->AddComponent<UIButton>();

    row->upperButton = upperButton;
    row->upperButtonImage = upperImage;
    row->bg = bg;
    row->rewardsBg = rewardsBg;
    row->missionIcon = icon;
    row->missionTitleText = title;
    row->missionTitleIcons = AddInlineIcons(*title, InlineIconsPerTitle);
    row->plusSign = &plus->GetGameObject();
    row->dotLoading = dots;
    row->rewardsContainer = rewards;
    row->progress = progress;
    row->progressText = progressLabel;
    row->claimButton = claim;
    // The row gets both colour sets to switch between its normal and claimable looks. The normal
    // ones are those used to build the backgrounds above, so a new row already matches them.
    row->normalBg = {CardColor.light, CardColor.dark};
    row->claimBg = {ClaimCardColor.light, ClaimCardColor.dark};
    row->normalRewardsBg = {RewardsColor.light, RewardsColor.dark};
    row->claimRewardsBg = {ClaimRewardsColor.light, ClaimRewardsColor.dark};
    row->lockedImage = &locked->GetGameObject();
    row->tickImage = &tick->GetGameObject();
    // Leaves a new row unlocked and in progress: bar, rewards and loading dots visible, the rest
    // off.
    locked->GetGameObject().SetActive(false);
    tick->GetGameObject().SetActive(false);
    claim->GetGameObject().SetActive(false);
    upper->SetActive(false);
}

// A progress reward over its marker: its view in a tappable frame and the points it needs.
void BuildRewardCountPair(GameObject& root) {
    // Centred on the bar: the reward above it, the points it needs below.
    root.Transform().SetSizeDelta({130, 300});
    // Relative to the bar's centre the frame covers 29 to 179, and the bar's own top is at 22. The
    // count below covers -72 to -28, under the bar's lower edge at -22. A thicker bar would need
    // both moved.
    GameObject* frame = Child("Display", &root, {124, 150}, {0, 104});
    // Raycast stays on here, since the frame is what the player taps.
    Themed(*frame, RewardsColor, 30);
    frame->AddComponent<engine::ui::Button>();
    auto* display = frame->AddComponent<UIButton>();
    GameObject* place = Child("Icon", frame, {104, 136}, {0, 0});
    GameObject* dots = Dots(*frame, {0, 0}, AccentColor);
    engine::ui::Text* count = Label(*Child("Count", &root, {130, 44}, {0, -50}), "", 34, InkColor);
    count->SetStyle(engine::ui::FontStyle::Bold);
    // Over the frame's lower right corner, sticking out 8 to the right and 7 below.
    engine::ui::Image* claimed = Icon(*frame, "Claimed", TickIcon, {48, 48}, {46, -58});
    auto* item = root.AddComponent<RewardCountPairItem>();
    item->icon = &place->Transform();
    item->countText = count;
    item->dotLoading = dots;
    item->claimedIcon = &claimed->GetGameObject();
    item->displayRewardsButton = display;
    claimed->GetGameObject().SetActive(false);
}

void BuildPage(GameObject& root) {
    root.Transform().Stretch();
    GameObject* body = GameObject::Create("Body", &root);
    body->Transform().Stretch();
    engine::ui::Text* title =
        Label(*Child("Title", body, {PanelWidth - 260, 110}, {0, Top - 90}), "Daily Achievements", 52, InkColor);
    title->SetStyle(engine::ui::FontStyle::Bold);
    GameObject* timerPill = Child("TimerPill", body, {340, 72}, {0, Top - 195});
    Themed(*timerPill, AccentColor, 36)->SetRaycastTarget(false);
    engine::ui::Text* timer = Label(*Child("Timer", timerPill, {320, 64}, {0, 0}), "", 38, MainLabelColor);
    timer->SetStyle(engine::ui::FontStyle::Bold);
    UIButton* help = Button(body, "Help", "?", QuietButtonColor, InkColor, {100, 100}, {-PanelWidth / 2 + 80, Top - 80});
    UIButton* close = Button(body, "Close", "X", QuietButtonColor, InkColor, {100, 100}, {PanelWidth / 2 - 80, Top - 80});

    // The points bar, its progress rewards over it and the chest at its end.
    const float barX = -50;
    engine::ui::Text* barLabel = nullptr;
    // Runs from x -360 to 260, shifted left by 50 to make room for the chest.
    SliderProgress* bar = Bar(*body, "PointsBar", {BarWidth, BarHeight}, {barX, BarY}, FillColor, barLabel, 32);
    // Under the bar's start, clear of the fill in either theme and of the markers' counts.
    engine::RectTransform& barText = barLabel->GetGameObject().Transform();
    barText.SetSizeDelta({220, 44});
    // The x puts the label's left edge on the bar's: -310 + 110 is the centre and half its width
    // is 110. It is placed relative to the bar, so it follows when the bar moves.
    barText.SetAnchoredPosition({-BarWidth / 2 + 110, -50});
    barLabel->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    // Same width and centre as the bar, so an x within it means the same point on the bar; its
    // height of 300 matches that of a reward marker.
    GameObject* rewardsOnBar = Child("ProgressRewards", body, {BarWidth, 300}, {barX, BarY});
    // Marks the bar's left edge, x = -50 - 310 = -360, where the points start. It has no picture
    // of its own: the page takes only its transform.
    GameObject* end = Child("RewardEnd", body, {60, 60}, {barX - BarWidth / 2, BarY});
    GameObject* chest = Child("Chest", body, {130, 130}, {barX + BarWidth / 2 + 80, BarY + 20});
    // The clear image is the chest's tap target, because the drawn chest on top has its raycast
    // off.
    chest->AddComponent<engine::ui::Image>()->SetColor(Color::Clear());
    chest->AddComponent<engine::ui::Button>();
    auto* info = chest->AddComponent<UIButton>();
    Icon(*chest, "ChestIcon", ChestIcon, {120, 120}, {0, 0});
    engine::ui::Text* maxPoints = Label(*Child("Max", chest, {130, 40}, {0, -80}), "", 30, InkColor);
    maxPoints->SetStyle(engine::ui::FontStyle::Bold);

    std::vector<engine::Ref<DailyAchievementsEventDayButton>> days;
    // Needed only inside this function: the days are created right here, whereas the row and
    // marker prefabs are stored in the page.
    engine::Prefab dayTemplate("DailyAchievementsDayButton", BuildDayButton);
    GameObject* dayRow = Child("Days", body, {PanelWidth, DayButtonSize.y}, {0, DaysY});
    for (int d = 0; d < DailyAchievementsGameEvent::DayCount; ++d) {
        auto* day = engine::Instantiate<DailyAchievementsEventDayButton>(dayTemplate, dayRow);
        day->GetGameObject().SetName("Day" + std::to_string(d + 1));
        // The 3 is the middle index of seven days, so day 0 is at -354, day 3 at 0 and day 6 at
        // 354. A different DayCount would leave the row off centre unless this changes too.
        day->GetRectTransform().SetAnchoredPosition({(static_cast<float>(d) - 3) * DaySpacing, 0});
        days.emplace_back(day);
    }

    GameObject* list = Child("Missions", body, {RowSize.x, 0}, {0, ListTop});
    // With the pivot on the top edge, the list's position is that of its top, and rows run down
    // from y 20. Three rows with their gaps take 3 * 170 + 2 * 18 = 546 and end at -526.
    list->Transform().SetPivot({0.5f, 1});
    auto* layout = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(RowSpacing);
    layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    // The layout only places the rows; they keep the RowSize they set themselves.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);

    // The end view: what the event still owes is claimed from here.
    GameObject* endView = Child("EndView", body, {PanelWidth - 80, 560}, {0, -260});
    Themed(*endView, CardColor, 36)->SetRaycastTarget(false);
    Label(*Child("Header", endView, {PanelWidth - 160, 90}, {0, 180}), "<b>The event is over</b>", 54, InkColor);
    Label(*Child("Info", endView, {PanelWidth - 160, 160}, {0, 50}),
          "Collect the rewards your points have reached.", 42, MutedColor);
    // Its text is empty here and is set by the page through buttonText.
    UIButton* start = Button(endView, "Start", "", MainButtonColor, MainLabelColor, {480, ButtonHeight}, {0, -160});
    endView->SetActive(false);

    ItemsBubbleComponent* bubble = BuildItemsBubble(body);

    UIElementGroupAnimationComponent* animation = AnimatedEventBody(root, *body);
    auto* page = root.AddComponent<DailyAchievementsEventPopupItem>();
    page->animation = animation;
    page->startButton = start;
    page->buttonText = start->GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
    page->timerText = timer;
    page->closeButton = close;
    page->helpButton = help;
    // Rows and markers are not registered by name; the page carries their prefabs itself.
    page->missionItemTemplate = engine::Prefab("DailyAchievementsMissionItem", BuildMissionItem);
    page->rewardCountPairTemplate = engine::Prefab("DailyAchievementsRewardCountPair", BuildRewardCountPair);
    page->sliderProgress = bar;
    page->progressText = barLabel;
    page->maxPointsText = maxPoints;
    page->rewardsLayout = &rewardsOnBar->Transform();
    // One bubble serves both fields, so the two uses share its content and position, and opening
    // it for one takes it from the other.
    page->bubble = bubble;
    page->progressBubble = bubble;
    page->infoButton = info;
    page->rewardEnd = &end->Transform();
    // Receives the list object itself, the parent with the vertical layout under which the rows
    // belong.
    page->missionsFitter = list;
    // Moved last, after the loop has filled it; days must not be used beyond this point.
    page->dayButtons = std::move(days);
    page->endContainerElementsGroup = endView;
}

void BuildHelpPage(GameObject& root) {
    BuildEventHelpPage(root, {"<b>How it works</b>",
                              "A new day of missions opens every day for seven days.\n\n"
                              "Claim a finished mission for its rewards and points.\n\n"
                              "Points fill the bar: reach its rewards, and the chest at the end!",
                              46});
}

}  // namespace

// Only the page and its help page need names here, as the page brings its days, rows and markers
// along.
void RegisterDailyAchievementsTemplates() {
    RegisterTemplate("DailyAchievementsEventPopupItem", BuildPage);
    RegisterTemplate("DailyAchievementsHelpedPopupItem", BuildHelpPage);
}

}  // namespace game

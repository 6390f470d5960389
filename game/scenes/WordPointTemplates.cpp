/*
 * Builds the event page and its help page in code and registers both as prefabs by name. BuildPage
 * creates the page component early, and BuildBar, BuildMissions and BuildEnd each add a part of
 * the tree and store pointers to it in that component's fields. The running state and the end card
 * are separate subtrees in the same area, so either can be shown without the other. Two panels
 * from other templates are then laid over the page, hidden. Sibling order matters throughout,
 * because later children draw over earlier ones.
 */
#include "game/scenes/DrawnIcons.h"
#include "game/scenes/WordPointTemplates.h"

#include <string>

#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/layout/AutoActiveVerticalScrollComponent.h"
#include "framework/layout/ScrollFocusComponent.h"
#include "framework/ui/SliderData.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/events/ui/EventRewardWinPopupItem.h"
#include "game/events/ui/EventSupportPanel.h"
#include "game/events/wordpoints/ui/WordPointEventPopupItem.h"
#include "game/events/wordpoints/ui/WordPointMissionComponent.h"
#include "game/events/wordpoints/ui/WordPointMissionsComponent.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/EventTemplates.h"
#include "game/ui/SliderProgress.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace dialog;

// Positions are measured from the page's centre with y pointing up, so the top edge lies at 1400 /
// 2 = 700 and the bottom edge at -700.
constexpr float PageHeight = 1400;
constexpr float Top = PageHeight / 2;
constexpr Vector2 RowSize{620, 112};
constexpr float RowGap = 18;
// Five rows take 5 * 112 + 4 * 18 = 632 of these 640 before any padding, so a sixth row is what
// makes the list scroll.
constexpr float ListHeight = 640;
// This is 700 - 420 = 280. The list therefore runs from 280 down to -360 and ends above the start
// button, which is centred at -570.
constexpr float ListTop = Top - 420;
constexpr Vector2 TopFrameSize{PanelWidth - 40, 170};
constexpr Pair Track{Color::FromBytes(228, 221, 208), Color::FromBytes(58, 64, 82)};
constexpr Pair RowColor{Color::FromBytes(196, 120, 170), Color::FromBytes(120, 70, 120)};
constexpr Pair Petal{Color::FromBytes(232, 92, 146), Color::FromBytes(240, 120, 170)};
constexpr Pair Leaf{Color::FromBytes(92, 156, 110), Color::FromBytes(110, 180, 128)};
constexpr Pair EndCard{Color::FromBytes(255, 255, 255), Color::FromBytes(46, 51, 66)};
// A plain colour and not a Pair, so a completed row looks the same in every theme.
constexpr Color Granted = Color::FromBytes(255, 214, 80);

// A wilted flower for a run that ran out of time.
const std::string LostIcon =
    "<path d='M48,90 C48,70 50,60 60,48' fill='none' stroke='#7d8a70' stroke-width='6'/>"
    "<circle cx='62' cy='40' r='16' fill='#b79aa8'/><circle cx='62' cy='40' r='7' fill='#c9a64a'/>";
// A flower in bloom for a finished run.
const std::string BloomIcon =
    "<g fill='#e85c92'><circle cx='48' cy='24' r='17'/><circle cx='72' cy='42' r='17'/><circle cx='62' cy='70' r='17'/>"
    "<circle cx='34' cy='70' r='17'/><circle cx='24' cy='42' r='17'/></g><circle cx='48' cy='50' r='13' fill='#ffc234'/>";
// The top frame of a lost run: the frame's own shape, greyed.
std::shared_ptr<engine::render::Sprite> LostFrame(Vector2 size) {
    // The cast comes first because to_string on a float writes six decimals: the height goes into
    // the markup as 170, not 170.000000.
    const std::string w = std::to_string(static_cast<int>(size.x)), h = std::to_string(static_cast<int>(size.y));
    // The corner radius of 40 equals the one BuildPage gives the top frame, so swapping this
    // sprite in keeps the outline.
    return engine::render::Sprite::FromSvg(
        "wordpoints_frame_lost", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                                     "\"><rect width=\"" + w + "\" height=\"" + h + "\" rx=\"40\" fill=\"#a29aa6\"/></svg>");
}

// Makes a child image that never takes taps, so icons do not block the button or scroll area
// beneath them. The aspect is kept, so a sprite that is not square fits inside the size instead of
// being stretched to it.
engine::ui::Image* Picture(GameObject& parent, const std::string& name, std::shared_ptr<engine::render::Sprite> sprite,
                           Vector2 size, Vector2 at) {
    GameObject* object = Child(name, &parent, size, at);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// Makes a slider that only displays a value. The caller or the owning component sets the value
// later; the player cannot drag it.
engine::ui::Slider* Bar(GameObject& parent, const std::string& name, Vector2 size, Vector2 at, Pair fill,
                        engine::ui::Slider::Direction direction) {
    GameObject* bar = Child(name, &parent, size, at);
    // Half the shorter side gives fully round ends whichever way the bar runs: 560 x 56 gives 28,
    // and the vertical 20 x 600 gives 10.
    const int radius = static_cast<int>(std::min(size.x, size.y) / 2);
    Themed(*bar, Track, radius)->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->SetInteractable(false);
    // With no transition, being non-interactable does not change the bar's look.
    slider->SetTransition(engine::ui::Selectable::Transition::None);
    slider->SetDirection(direction);
    GameObject* filled = GameObject::Create("Fill", bar);
    filled->Transform().Stretch();
    Themed(*filled, fill, radius)->SetRaycastTarget(false);
    // From here the slider sizes the fill itself; the stretch above only gives it the whole bar to
    // start from.
    slider->SetFillRect(&filled->Transform());
    return slider;
}

// One step: its number on the left, its reward on the right and a check once granted.
engine::Prefab MissionTemplate() {
    // Texts start empty and the reward image starts as a plain circle; the row component added at
    // the end holds the pointers for filling them. Offsets are counted from the row's centre, so
    // with a width of 620 the title sits at -230, the check at -140, the icon at 100 and the
    // amount at 220.
    return engine::Prefab("WordPointMission", [](GameObject& root) {
        root.Transform().SetSizeDelta(RowSize);
        Themed(root, RowColor, 30)->SetRaycastTarget(false);
        engine::ui::Text* title = Label(*Child("Title", &root, {120, RowSize.y}, {-RowSize.x / 2 + 80, 0}), "", 56,
                                        MainLabelColor);
        title->SetStyle(engine::ui::FontStyle::Bold);
        engine::ui::Image* icon = Picture(root, "RewardIcon", engine::render::Shapes::Circle(80), {80, 80},
                                          {RowSize.x / 2 - 210, 0});
        engine::ui::Text* amount = Label(*Child("RewardText", &root, {140, RowSize.y}, {RowSize.x / 2 - 90, 0}), "", 44,
                                         MainLabelColor);
        amount->SetStyle(engine::ui::FontStyle::Bold);
        engine::ui::Image* check = Picture(root, "Check", DrawnIcon("wordpoints_check", TickIcon), {64, 64},
                                           {-RowSize.x / 2 + 170, 0});
        auto* row = root.AddComponent<WordPointMissionComponent>();
        row->missionTitleText = title;
        row->rewardImage = icon;
        row->rewardText = amount;
        row->claimCheckImage = check;
        row->completeColor = Granted;
    });
}

// The bar of the current step with the step's reward as its last icon.
void BuildBar(GameObject& parent, WordPointEventPopupItem& page) {
    // The holder is centred at 700 - 320 = 380. Inside it the bar spans -320 to 240 and the last
    // icon 240 to 340, so the icon begins exactly where the bar ends.
    GameObject* holder = Child("Progress", &parent, {700, 120}, {0, Top - 320});
    engine::ui::Slider* slider = Bar(*holder, "Bar", {560, 56}, {-40, 0}, Petal, engine::ui::Slider::Direction::LeftToRight);
    engine::ui::Image* last = Picture(*holder, "LastIcon", engine::render::Shapes::Circle(100), {100, 100}, {290, 0});
    auto* bar = holder->AddComponent<SliderProgress>();
    bar->slider = slider;
    bar->lastIcon = last;
    page.progress = bar;
    // A child of the slider made after its fill, so the text stays readable on top of the filled
    // part.
    page.progressText = Label(*Child("ProgressText", &slider->GetGameObject(), {300, 56}, {0, 0}), "", 40,
                              MainLabelColor);
    page.progressText->SetStyle(engine::ui::FontStyle::Bold);
    // Belongs to the holder, not the slider, and shares the icon's x of 290 so that it sits
    // centred over the icon's lower edge.
    page.rewardCountText = Label(*Child("RewardCount", holder, {140, 50}, {290, -60}), "", 36, InkColor);
    page.rewardCountText->SetStyle(engine::ui::FontStyle::Bold);
}

// The steps in a scroll view, the vertical line beside them.
void BuildMissions(GameObject& parent, WordPointEventPopupItem& page) {
    // The area is 760 wide and centred at 280 - 320 = -40. The line takes -360 to -340 and the
    // view -280 to 360, so the two never overlap. The line stands outside the view and does not
    // scroll with the rows.
    GameObject* area = Child("Missions", &parent, {RowSize.x + 140, ListHeight}, {0, ListTop - ListHeight / 2});
    engine::ui::Slider* line = Bar(*area, "Line", {20, ListHeight - 40}, {-RowSize.x / 2 - 40, 0}, Leaf,
                                   engine::ui::Slider::Direction::TopToBottom);
    GameObject* view = Child("View", area, {RowSize.x + 20, ListHeight}, {40, 0});
    const EventScrollList parts = BuildEventScrollList(*view, RowGap);
    engine::ui::ScrollRect* scroll = parts.scroll;
    GameObject* content = parts.content;
    engine::ui::VerticalLayoutGroup* layout = parts.layout;
    engine::ui::ContentSizeFitter* fitter = parts.fitter;
    framework::AutoActiveVerticalScrollComponent* autoActive = parts.autoActive;
    auto* focus = view->AddComponent<framework::ScrollFocusComponent>();
    focus->SetScrollRect(scroll);
    focus->SetAxis(1);
    auto* data = area->AddComponent<framework::SliderData>();
    auto* missions = area->AddComponent<WordPointMissionsComponent>();
    // No row is made here. The missions component gets the template and the scroll content as the
    // parent for the rows.
    missions->missionTemplate = MissionTemplate();
    missions->progressParent = &content->Transform();
    missions->slider = data;
    missions->line = line;
    missions->focus = focus;
    page.missions = missions;
    // The page also keeps the list's fitter, layout and scroll component, so it can reach them
    // without going through the missions component.
    page.missionsFitter = fitter;
    page.missionsLayout = layout;
    page.missionsScrollView = autoActive;
}

// Shown instead of the steps once the run is over.
void BuildEnd(GameObject& parent, WordPointEventPopupItem& page) {
    // The card spans 310 to -390, which covers the list's 280 to -360 completely.
    GameObject* end = Child("End", &parent, {PanelWidth - 120, 700}, {0, -40});
    Themed(*end, EndCard, 44)->SetRaycastTarget(false);
    // The bloom is the picture the card starts with. The lost picture and the grey frame are only
    // stored in the page below, ready to replace it and the top frame.
    page.endContainerImage = Picture(*end, "Art", DrawnIcon("wordpoints_bloom", BloomIcon), {220, 220}, {0, 170});
    page.endedTitle = Label(*Child("Title", end, {PanelWidth - 200, 100}, {0, -20}), "", 64, InkColor);
    page.endedTitle->SetStyle(engine::ui::FontStyle::Bold);
    page.endedDescription = Label(*Child("Description", end, {PanelWidth - 200, 160}, {0, -160}), "", 44, MutedColor);
    page.endContainer = end;
    page.lostStateSprite = DrawnIcon("wordpoints_lost", LostIcon);
    page.endTopFrameSprite = LostFrame(TopFrameSize);
    // The running state is what the page starts with, so the card has to begin inactive or it
    // would cover the list.
    end->SetActive(false);
}

// Hands the elements under `object` to their group, which alone shows and hides them from then on.
void DrivenByGroup(GameObject& object, bool visible) {
    // The true includes inactive objects. Without it, elements inside parts that are switched off
    // would be skipped and would keep their own settings.
    for (auto* element : object.GetComponentsInChildren<framework::zui::UIElement>(true)) {
        element->menuDependent = true;
        element->visible = visible;
    }
}

// A panel template made under `parent`, hidden until the page shows it.
GameObject* Hidden(const char* templateName, GameObject& parent) {
    // The lookup happens when this runs, so the panel's template has to be registered by then. An
    // unknown name gives null, nothing is made, and the caller leaves the page's field for that
    // panel alone.
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(templateName);
    GameObject* made = prefab ? engine::Instantiate(*prefab, &parent) : nullptr;
    if (made) DrivenByGroup(*made, false);
    return made;
}

// Nearly everything goes under body, which is the part the page's animation is given. The two
// panels hang on the root instead, so they are not part of that content.
void BuildPage(GameObject& root) {
    root.Transform().Stretch();
    GameObject* body = GameObject::Create("Body", &root);
    body->Transform().Stretch();
    // Added before the parts exist, because the helpers below write straight into its fields.
    auto* page = root.AddComponent<WordPointEventPopupItem>();

    GameObject* frame = Child("TopFrame", body, TopFrameSize, {0, Top - 110});
    page->topFrame = Themed(*frame, Petal, 40);
    page->topFrame->SetRaycastTarget(false);
    // The title keeps 140 free on each side. The help and close buttons reach in to 130 from the
    // edges, which leaves a gap of 10.
    Label(*Child("Title", frame, {PanelWidth - 280, 120}, {0, 0}), "<b>Flower Hunt</b>", 68, MainLabelColor);
    GameObject* timerPill = Child("TimerPill", body, {360, 76}, {0, Top - 230});
    Themed(*timerPill, Leaf, 38)->SetRaycastTarget(false);
    page->missionTimer = Label(*Child("Timer", timerPill, {340, 66}, {0, 0}), "", 38, MainLabelColor);
    page->missionTimer->SetStyle(engine::ui::FontStyle::Bold);
    // The pill is kept as an object beside its label, so the background can be hidden together
    // with the text.
    page->missionTimerGO = timerPill;
    // Both fields point at the same label, so a write through either one shows in the same place.
    page->timerText = page->missionTimer;

    // Two nested objects are needed: the outer one carries the animation component and the inner
    // one is the content it animates. The end card is made beside them under body, so hiding the
    // running state leaves it alone.
    GameObject* active = Child("Active", body, {PanelWidth, PageHeight}, {0, 0});
    GameObject* activeBody = GameObject::Create("ActiveBody", active);
    activeBody->Transform().Stretch();
    BuildBar(*activeBody, *page);
    BuildMissions(*activeBody, *page);
    page->activeStateContainer = activeBody;
    UIElementGroupAnimationComponent* activeAnimation = AnimatedEventBody(*active, *activeBody);
    // Unlike a panel, the page's content starts shown.
    activeAnimation->group->visible = true;
    // This reaches only elements that already exist, so it has to follow the bar, the list and the
    // animation. Group and elements are both set to shown, so they start out in agreement.
    DrivenByGroup(*active, true);
    page->activeElementsContainerUI = activeAnimation;
    BuildEnd(*body, *page);

    // Made after the top frame, which they overlap, so they draw above it and receive their taps.
    page->helpButton = Button(body, "Help", "?", QuietButtonColor, InkColor, {100, 100}, {-PanelWidth / 2 + 80, Top - 80});
    page->closeButton = Button(body, "Close", "X", QuietButtonColor, InkColor, {100, 100}, {PanelWidth / 2 - 80, Top - 80});
    page->startButton = Button(body, "Start", "", MainButtonColor, MainLabelColor, {560, ButtonHeight}, {0, -Top + 130});
    // Button creates its own label, so it is fetched here to let the page change the text, which
    // starts empty.
    page->buttonText = page->startButton->GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
    page->animation = AnimatedEventBody(root, *body);

    // The panels lie over the page, hidden until asked for.
    if (GameObject* soon = Hidden("EventComingSoonPanel", root))
        page->eventComingSoon = soon->GetComponent<BaseEventComingSoon>();
    if (GameObject* won = Hidden("EventRewardWinPanel", root))
        page->rewardPopup = won->GetComponent<EventRewardWinPopupItem>();
}

void BuildHelpPage(GameObject& root) {
    BuildEventHelpPage(root, {"<b>Flower Hunt</b>",
                              "Flowers grow on some words of every level.\n\n"
                              "Find their groups and win the level to keep them; leaving the level loses them.\n\n"
                              "Every goal of flowers you reach earns its reward.",
                              46});
}

}  // namespace

// LoadPrefab knows these two names only after this has run. The page's builder in turn asks for
// EventComingSoonPanel and EventRewardWinPanel, which are not registered here.
void RegisterWordPointTemplates() {
    engine::Resources::RegisterPrefab("WordPointEventPopupItem", engine::Prefab("WordPointEventPopupItem", BuildPage));
    engine::Resources::RegisterPrefab("WordPointHelpedPopupItem", engine::Prefab("WordPointHelpedPopupItem", BuildHelpPage));
}

}  // namespace game

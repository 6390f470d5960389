/*
 * Builds the live events' interface in code and registers the builders as named prefab templates.
 * A page or panel builder lays its parts out on a body or card under the given root, lets
 * AnimatedEventBody add the show and hide animation, then puts the page or panel component on the
 * root and hands it the parts it drives. The three support panels share one frame and one
 * finishing step, and the kinds' badged buttons extend the plain one. RegisterEventTemplates ties
 * builders to names and then calls each kind's own registration, while BuildEventPopup makes its
 * dialog directly under a parent.
 */
#include "game/scenes/EventTemplates.h"

#include <string>

#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/layout/AutoActiveVerticalScrollComponent.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ContentSizeFitter.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/events/EventButton.h"
#include "game/events/ui/BaseEventHelpedPopupItem.h"
#include "game/events/ui/BaseEventPopupItem.h"
#include "game/events/ui/EventEndedPanel.h"
#include "game/events/ui/EventPopup.h"
#include "game/events/ui/EventRewardWinPopupItem.h"
#include "game/events/ui/EventSupportPanel.h"
#include "game/rewards/RewardsContainer.h"
#include "game/scenes/CurrencyChallengeTemplates.h"
#include "game/scenes/DailyAchievementsTemplates.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/EventBadgeMarker.h"
#include "game/scenes/LevelStreakTemplates.h"
#include "game/scenes/TableIcon.h"
#include "game/scenes/WordPointTemplates.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIElementGroupAnimationComponent.h"

namespace game {
namespace {

using engine::GameObject;
using namespace dialog;

constexpr engine::Vector2 ButtonSize{180, 180};
constexpr float TimerFontSize = 36;
constexpr float PageHeight = 1400;
constexpr float PanelCardWidth = 760;
constexpr float PanelCardHeight = 760;
constexpr Pair CardColor{engine::Color::FromBytes(240, 233, 220), engine::Color::FromBytes(50, 54, 72)};
constexpr Pair AccentColor{engine::Color::FromBytes(126, 87, 194), engine::Color::FromBytes(179, 136, 255)};

// The icon table's name of a kind's icon.
const char* EventIconName(BadgeKind kind) {
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // to BadgeKind without a name here. The return after the switch is reached only by a value
    // outside the enumerators.
    switch (kind) {
        case BadgeKind::CurrencyChallenge: return "currencychallenge";
        case BadgeKind::DailyAchievements: return "dailyachievements";
        case BadgeKind::LevelStreak: return "levelstreak";
        case BadgeKind::WordPoints: return "wordpoints";
    }
    return "";
}

void BuildEventButton(GameObject& root) {
    root.Transform().SetSizeDelta(ButtonSize);
    Themed(root, MainButtonColor, 40);
    root.AddComponent<engine::ui::Button>();
    // Inset from the rounded edges; a long countdown ("13h 59m") shrinks instead of touching them.
    GameObject* timer = Child("Timer", &root, {ButtonSize.x - 24, 56}, {0, -54});
    engine::ui::Text* text = Label(*timer, "", TimerFontSize, MainLabelColor);
    text->SetStyle(engine::ui::FontStyle::Bold);
    // Auto-sizing moves the font between 24 and 36. The nominal size is also the upper limit, so a
    // short countdown is not blown up to fill the 156 by 56 box.
    text->SetFontSizeRange(24, TimerFontSize);
    text->SetAutoSize(true);
    auto* button = root.AddComponent<EventButton>();
    button->timer = text;
}

// The default button of a kind that has no look of its own: the kind's icon over the countdown, and
// its badge.
template <BadgeKind Kind>
void BuildBadgedEventButton(GameObject& root) {
    // The shared parts come first, so the icon only has to fit above the countdown: 96 high at y
    // 22 it spans -26 to 70, and the 56 high timer at y -54 spans -82 to -26, so the two boxes
    // meet without overlapping.
    BuildEventButton(root);
    TableIcon(*Child("Icon", &root, {96, 96}, {0, 22}), EventIconName(Kind), engine::Color::Clear());
    // Takes the same size that BuildEventButton gave the root, so the badge's corner and the
    // button's corner agree.
    AddEventBadge(root, Kind, ButtonSize);
}

engine::ui::Text* LabelOf(UIButton& button) { return button.GetGameObject().GetComponentInChildren<engine::ui::Text>(true); }

// The default event page: its title, the countdown, help and close at the top and the start
// button with its state label at the bottom; the kinds put their content under "Content".
void BuildEventPage(GameObject& root) {
    root.Transform().Stretch();
    GameObject* body = GameObject::Create("Body", &root);
    body->Transform().Stretch();
    const float top = PageHeight / 2;
    Label(*Child("Title", body, {PanelWidth - 260, 120}, {0, top - 110}), "<b>Live event</b>", 68, InkColor);
    GameObject* timerPill = Child("TimerPill", body, {360, 80}, {0, top - 220});
    Themed(*timerPill, AccentColor, 40)->SetRaycastTarget(false);
    engine::ui::Text* timer = Label(*Child("Timer", timerPill, {340, 70}, {0, 0}), "", 40, MainLabelColor);
    timer->SetStyle(engine::ui::FontStyle::Bold);
    // At 1400 - 640 = 760 high and centred, the content area runs from 380 down to -380, which
    // leaves 60 under the countdown pill, whose lower edge is at 440.
    Child("Content", body, {PanelWidth - 80, PageHeight - 640}, {0, 0});
    // Help and close mirror each other: each centre is 80 in from its side of the panel and 80
    // below the top, so the 100 wide controls keep a margin of 30. The title is 260 narrower than
    // the panel, 130 on each side, and so ends just where they begin.
    UIButton* help = Button(body, "Help", "?", QuietButtonColor, InkColor, {100, 100}, {-PanelWidth / 2 + 80, top - 80});
    UIButton* close = Button(body, "Close", "X", QuietButtonColor, InkColor, {100, 100}, {PanelWidth / 2 - 80, top - 80});
    UIButton* start = Button(body, "Start", "", MainButtonColor, MainLabelColor, {560, ButtonHeight},
                             {0, -top + 130});

    UIElementGroupAnimationComponent* animation = AnimatedEventBody(root, *body);
    auto* page = root.AddComponent<BaseEventPopupItem>();
    page->animation = animation;
    page->startButton = start;
    page->buttonText = LabelOf(*start);
    page->timerText = timer;
    page->closeButton = close;
    page->helpButton = help;
}

// The default rules page, for a kind without a look of its own.
void BuildDefaultHelpPage(GameObject& root) {
    // Only the title and the rules are given, so the font size and the place of the rules come
    // from EventHelpText's defaults. The adjacent literals join into one string.
    BuildEventHelpPage(root, {"<b>How it works</b>",
                              "Play levels while the event runs to fill its goals.\n\n"
                              "Every goal you reach earns its reward.\n\n"
                              "Collect everything before the time is up!"});
}

struct PanelParts {
    GameObject* card = nullptr;
    engine::ui::Text* header = nullptr;
    engine::ui::Text* info = nullptr;
    engine::ui::Text* timer = nullptr;
    UIButton* help = nullptr;
    UIButton* action = nullptr;
    UIElementGroupAnimationComponent* animation = nullptr;
};

// A card over the page's middle: a header, a line of information, a countdown, a help control and
// one wide button.
PanelParts BuildPanelFrame(GameObject& root, const std::string& header, const std::string& info,
                           const std::string& action) {
    // Unlike the pages, which stretch over their parent, a panel has a fixed size. The card
    // stretches over the root, so the animation can scale and fade the card while the root keeps
    // its size.
    root.Transform().SetSizeDelta({PanelCardWidth, PanelCardHeight});
    PanelParts parts;
    parts.card = GameObject::Create("Card", &root);
    parts.card->Transform().Stretch();
    Themed(*parts.card, CardColor, 44);
    const float top = PanelCardHeight / 2;
    parts.header = Label(*Child("Header", parts.card, {PanelCardWidth - 200, 110}, {0, top - 90}), header, 60, InkColor);
    parts.header->SetStyle(engine::ui::FontStyle::Bold);
    parts.info = Label(*Child("Info", parts.card, {PanelCardWidth - 80, 180}, {0, 20}), info, 44, MutedColor);
    GameObject* pill = Child("TimerPill", parts.card, {320, 76}, {0, -120});
    Themed(*pill, AccentColor, 38)->SetRaycastTarget(false);
    parts.timer = Label(*Child("Timer", pill, {300, 66}, {0, 0}), "", 38, MainLabelColor);
    parts.timer->SetStyle(engine::ui::FontStyle::Bold);
    parts.help = Button(parts.card, "Help", "?", QuietButtonColor, InkColor, {90, 90},
                        {PanelCardWidth / 2 - 70, top - 70});
    parts.action = Button(parts.card, "Action", action, MainButtonColor, MainLabelColor, {480, 120},
                          {0, -top + 100});
    parts.animation = AnimatedEventBody(root, *parts.card);
    return parts;
}

// Adds the panel's component to the root and wires the four members that the three support panels
// share, so `Panel` must have members of these names. The header and the information text are not
// passed on; BuildEndedPanel sets them on the returned pointer.
template <class Panel>
Panel* Finish(GameObject& root, const PanelParts& parts) {
    auto* panel = root.AddComponent<Panel>();
    panel->animation = parts.animation;
    panel->timerText = parts.timer;
    panel->helpButton = parts.help;
    panel->continueButton = parts.action;
    return panel;
}

void BuildComingSoonPanel(GameObject& root) {
    Finish<DefaultEventComingSoon>(root, BuildPanelFrame(root, "Coming Soon", "The event starts in", "OK"));
}

void BuildEnterNowPanel(GameObject& root) {
    Finish<DefaultEventEnterNow>(root, BuildPanelFrame(root, "Enter now!", "The event is on. Join before it ends:",
                                                       "Enter"));
}

void BuildEndedPanel(GameObject& root) {
    // Starts with the wording for a completed event, which matches the completed sprite set on the
    // image at the end. The texts and the image go to the component as well, together with a
    // sprite for each outcome.
    PanelParts parts = BuildPanelFrame(root, DefaultEventEnded::DEFAULT_COMPLETE_HEADER,
                                       DefaultEventEnded::DEFAULT_COMPLETE_INFO, "Continue");
    // The icon takes the header's usual place at y 290, so the header moves down by 110 to 180 and
    // the information from 20 to -10.
    parts.header->GetGameObject().Transform().SetAnchoredPosition({0, PanelCardHeight / 2 - 200});
    GameObject* icon = Child("Icon", parts.card, {120, 120}, {0, PanelCardHeight / 2 - 90});
    auto* image = icon->AddComponent<engine::ui::Image>();
    image->SetColor(AccentColor.light);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    parts.info->GetGameObject().Transform().SetAnchoredPosition({0, -10});
    auto* panel = Finish<DefaultEventEnded>(root, parts);
    panel->header = parts.header;
    panel->info = parts.info;
    panel->endPanelIcon = image;
    // Plain shapes until a look brings its own pictures: a round badge for done, a square for failed.
    panel->completedSprite = engine::render::Shapes::Circle(120);
    panel->failedSprite = engine::render::Shapes::RoundedRect(120, 120, 20);
    image->SetSprite(panel->completedSprite);
}

// The won-rewards panel a page lays over its content: a title, a row of reward views and a
// button that collects them.
void BuildRewardWinPanel(GameObject& root) {
    root.Transform().SetSizeDelta({PanelCardWidth, PanelCardHeight});
    GameObject* card = GameObject::Create("Card", &root);
    card->Transform().Stretch();
    Themed(*card, CardColor, 44);
    const float top = PanelCardHeight / 2;
    engine::ui::Text* title = Label(*Child("Title", card, {PanelCardWidth - 80, 110}, {0, top - 90}), "You won!", 60,
                                    InkColor);
    title->SetStyle(engine::ui::FontStyle::Bold);
    GameObject* row = Child("Rewards", card, {PanelCardWidth - 80, 300}, {0, 20});
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    layout->SetSpacing(36);
    // Reward views keep their own size: the layout neither resizes nor spreads them, it only sets
    // them 36 apart around the row's middle.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    auto* container = row->AddComponent<RewardsContainer>();
    UIButton* collect = Button(card, "Collect", "Collect", MainButtonColor, MainLabelColor, {480, 120}, {0, -top + 100});
    UIElementGroupAnimationComponent* animation = AnimatedEventBody(root, *card);
    auto* panel = root.AddComponent<EventRewardWinPopupItem>();
    panel->continueButton = collect;
    panel->rewards = container;
    panel->titleText = title;
    panel->animation = animation;
}

}  // namespace

// A group over `root` whose one element, `body`, fades in growing from 90 % and is inactive while
// hidden, so a hidden page takes no taps. The group starts hidden; a show asked for before it
// starts wins.
EventScrollList BuildEventScrollList(GameObject& view, float spacing) {
    view.AddComponent<engine::ui::Image>()->SetColor(engine::Color::Clear());
    view.AddComponent<engine::ui::RectMask2D>();
    auto* scroll = view.AddComponent<engine::ui::ScrollRect>();
    GameObject* content = GameObject::Create("Content", &view);
    // Anchored along the view's top edge with the pivot at its own top, the content is as wide as
    // the view and grows downward. The height of 0 is only a start: the fitter replaces it with
    // the height the layout prefers for its rows.
    content->Transform().SetAnchors({0, 1}, {1, 1});
    content->Transform().SetPivot({0.5f, 1});
    content->Transform().SetSizeDelta({0, 0});
    auto* layout = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    // Rows keep the size they were built with, so each row must bring its own width and height.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    auto* fitter = content->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(&content->Transform());
    scroll->SetViewport(&view.Transform());
    scroll->SetAxes(false, true);
    auto* autoActive = view.AddComponent<framework::AutoActiveVerticalScrollComponent>();
    autoActive->SetScrollRect(scroll);
    autoActive->SetContent(&content->Transform());
    return {scroll, content, layout, fitter, autoActive};
}

// The title, the rules and the button sit on a body of their own, so what a caller adds to the
// returned body fades, scales and goes inactive together with them.
GameObject* BuildEventHelpPage(GameObject& root, const EventHelpText& text) {
    root.Transform().Stretch();
    GameObject* body = GameObject::Create("Body", &root);
    body->Transform().Stretch();
    Themed(*body, PanelColor, 48);
    const float top = PageHeight / 2;
    Label(*Child("Title", body, {PanelWidth - 200, 120}, {0, top - 110}), text.title, 68, InkColor);
    // With the default height of 880 and y of 40 the rules run from 480 down to -400, between the
    // title, which ends at 530, and the button centred at -570. Other values have to respect both
    // ends.
    Label(*Child("Body", body, {PanelWidth - 140, text.rulesHeight}, {0, text.rulesY}), text.rules, text.fontSize,
          MutedColor);
    UIButton* ok = Button(body, "GotIt", "Got it", MainButtonColor, MainLabelColor, {520, ButtonHeight},
                          {0, -top + 130});
    auto* helped = root.AddComponent<BaseEventHelpedPopupItem>();
    helped->animation = AnimatedEventBody(root, *body);
    helped->closeButton = ok;
    return body;
}

// `build` is a plain function pointer, so a builder cannot carry captured values. Whatever differs
// between templates has to be fixed at compile time, which is why BuildBadgedEventButton takes its
// kind as a template parameter. The name is both the registry key and the prefab's own name.
void RegisterTemplate(const char* name, void (*build)(GameObject&)) {
    engine::Resources::RegisterPrefab(name, engine::Prefab(name, build));
}

// Splits the work between two objects: the body gets the fader and the element with the opacity
// and scale effect, the root gets the group that plays it. Only the body's element deactivates
// while invisible; the group leaves the root active, so the components on the root stay available
// for the next show.
UIElementGroupAnimationComponent* AnimatedEventBody(GameObject& root, GameObject& body) {
    auto* fader = body.AddComponent<engine::ui::CanvasGroup>();
    auto* element = body.AddComponent<framework::zui::UIElement>();
    element->targetFader = fader;
    element->menuDependent = false;
    element->deactivateWhileInvisible = true;
    element->movementSection.useSection = false;
    element->opacitySection.useSection = true;
    element->scaleSection.useSection = true;
    element->scaleSection.wantedVectorValue = {0.9f, 0.9f, 1};
    element->showingDuration = 0.25f;
    element->hidingDuration = 0.2f;
    auto* group = root.AddComponent<framework::zui::UIElementsGroup>();
    group->visible = false;
    group->deactivateWhileInvisible = false;
    group->animatedElements.emplace_back(element);
    auto* animation = root.AddComponent<UIElementGroupAnimationComponent>();
    animation->group = group;
    return animation;
}

void RegisterEventTemplates() {
    // The strings are registry keys, so renaming one also means changing the code that asks for
    // it.
    RegisterTemplate(EventButton::TemplateName, BuildEventButton);
    RegisterTemplate("CurrencyChallengeEventButton", BuildBadgedEventButton<BadgeKind::CurrencyChallenge>);
    RegisterTemplate("DailyAchievementsEventButton", BuildBadgedEventButton<BadgeKind::DailyAchievements>);
    RegisterTemplate("LevelStreakEventButton", BuildBadgedEventButton<BadgeKind::LevelStreak>);
    RegisterTemplate("WordPointEventButton", BuildBadgedEventButton<BadgeKind::WordPoints>);
    RegisterTemplate("EventPage", BuildEventPage);
    RegisterTemplate("EventHelpPage", BuildDefaultHelpPage);
    RegisterTemplate("EventComingSoonPanel", BuildComingSoonPanel);
    RegisterTemplate("EventEndedPanel", BuildEndedPanel);
    RegisterTemplate("EventEnterNowPanel", BuildEnterNowPanel);
    RegisterTemplate("EventRewardWinPanel", BuildRewardWinPanel);
    RegisterCurrencyChallengeTemplates();
    RegisterLevelStreakTemplates();
    RegisterDailyAchievementsTemplates();
    RegisterWordPointTemplates();
}

EventPopup* BuildEventPopup(GameObject* parent) {
    // The scope object lives until the function returns, so the whole dialog is built inside it.
    engine::Engine::BuildScope build(engine::Engine::Current());
    Dialog dialog = MakeDialogFrame(parent, "EventPopup", PageHeight, true);
    auto* popup = dialog.object->AddComponent<EventPopup>();
    popup->parent = dialog.panel;
    return popup;
}

}  // namespace game

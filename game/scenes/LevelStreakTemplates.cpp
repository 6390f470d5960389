/*
 * Builds the objects of the level streak event in code and registers their builders by name.
 * BuildPage places its parts around the centre, gets the lantern column and the chest from their
 * own helpers, then hands the pieces to the page component, which is added last. Lanterns and
 * their containers are not made with the page: the column only carries their template names, which
 * must match the names registered at the end. The two event panels are optional, and a null one is
 * passed on to the page as it is.
 */
#include "game/scenes/LevelStreakTemplates.h"

#include <string>

#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/events/streak/ui/DisplayedChestItem.h"
#include "game/events/streak/ui/LevelStreakEventPopupItem.h"
#include "game/events/streak/ui/LevelStreakObjectComponent.h"
#include "game/events/streak/ui/LevelStreakObjectsComponent.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/EventTemplates.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using engine::GameObject;
using namespace dialog;

// Only used for placing the parts: the body itself is stretched, so a change here moves the title
// and buttons and resizes the active area, not the page.
constexpr float PageHeight = 1400;
constexpr float LanternSize = 124;
constexpr engine::Vector2 LanternAreaSize{520, 660};
// Three rows of this height take 510 of the area's 660; a fourth makes 680, which is 20 too many
// even with no spacing.
constexpr float ContainerHeight = 170;
constexpr Pair LitColor{engine::Color::FromBytes(255, 154, 60), engine::Color::FromBytes(255, 170, 80)};
constexpr Pair UnlitColor{engine::Color::FromBytes(206, 198, 186), engine::Color::FromBytes(76, 80, 100)};
constexpr Pair IndicatorColor{engine::Color::FromBytes(255, 212, 59), engine::Color::FromBytes(255, 212, 59)};
constexpr Pair SignColor{engine::Color::FromBytes(76, 175, 80), engine::Color::FromBytes(92, 190, 98)};
constexpr Pair BubbleColor{engine::Color::FromBytes(255, 255, 255), engine::Color::FromBytes(58, 62, 80)};
constexpr Pair PillColor{engine::Color::FromBytes(255, 154, 60), engine::Color::FromBytes(230, 130, 40)};
constexpr Pair ChestColor{engine::Color::FromBytes(240, 233, 220), engine::Color::FromBytes(50, 54, 72)};

// Themed supplies the colour pair and the sprite set after it decides the outline, so the order of
// the two calls matters. Raycasts are off so that a lantern does not take taps.
engine::ui::Image* Shape(GameObject& object, std::shared_ptr<engine::render::Sprite> sprite, Pair colors) {
    engine::ui::Image* image = Themed(object, colors, 0);
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return image;
}

// One lantern: a ring marks the latest win, a lit or unlit round holds the win's number.
void BuildLantern(GameObject& root) {
    root.Transform().SetSizeDelta({LanternSize, LanternSize});
    root.AddComponent<engine::ui::CanvasGroup>();
    // Made first so that it lies behind the rounds. At 124 + 36 = 160 across it reaches 18 past
    // the lantern on each side, and only that rim stays visible.
    GameObject* indicator = Child("Current", &root, {LanternSize + 36, LanternSize + 36}, {0, 0});
    Shape(*indicator, engine::render::Shapes::Ring(static_cast<int>(LanternSize) + 36, 10), IndicatorColor);
    GameObject* lit = Child("Lit", &root, {LanternSize, LanternSize}, {0, 0});
    Shape(*lit, engine::render::Shapes::Circle(static_cast<int>(LanternSize)), LitColor);
    // Same size and place as the lit round and drawn over it, so showing a lantern as lit means
    // hiding this one, not just activating the other.
    GameObject* unlit = Child("Unlit", &root, {LanternSize, LanternSize}, {0, 0});
    Shape(*unlit, engine::render::Shapes::Circle(static_cast<int>(LanternSize)), UnlitColor);
    engine::ui::Text* number = Label(*Child("Number", &root, {LanternSize, LanternSize}, {0, 0}), "", 52, MainLabelColor);
    number->SetStyle(engine::ui::FontStyle::Bold);
    auto* lantern = root.AddComponent<LevelStreakObjectComponent>();
    lantern->activeLantern = lit;
    lantern->deActiveLantern = unlit;
    lantern->currentIndicator = indicator;
    lantern->text = number;
}

void BuildLanternContainer(GameObject& root) { root.Transform().SetSizeDelta({LanternAreaSize.x, ContainerHeight}); }

engine::RectTransform* LanternArea(const std::string& name, GameObject* parent) {
    GameObject* area = Child(name, parent, LanternAreaSize, {-170, 20});
    auto* layout = area->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    // The layout places its children but leaves their size alone, so each template must set its
    // own, such as 170 high for a container.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    // The streak climbs: the first win sits at the bottom.
    layout->SetReverseArrangement(true);
    return &area->Transform();
}

// Lays two equal areas on top of each other, the fading one made first and so behind. The layout
// group passed on is that of the front area.
LevelStreakObjectsComponent* BuildColumn(GameObject* active) {
    GameObject* column = Child("Lanterns", active, LanternAreaSize, {-170, 20});
    engine::RectTransform* second = LanternArea("FadingLanterns", column);
    // LanternArea starts at {-170, 20}, the offset the column already has. Without this reset the
    // two would add up and put the area at {-340, 40}.
    second->SetAnchoredPosition({0, 0});
    engine::RectTransform* area = LanternArea("LanternArea", column);
    area->SetAnchoredPosition({0, 0});
    auto* objects = column->AddComponent<LevelStreakObjectsComponent>();
    // Both names are looked up as text, so renaming a template in RegisterLevelStreakTemplates
    // means changing it here too.
    objects->lanternTemplate = "LevelStreakLantern";
    objects->containerTemplate = "LevelStreakLanternContainer";
    objects->layoutGroup = area->GetGameObject().GetComponent<engine::ui::VerticalLayoutGroup>();
    objects->lanternArea = area;
    objects->lanternAreaSecond = second;
    return objects;
}

// The chest on the right with its bubble of contents above it.
DisplayedChestItem* BuildChest(GameObject* active, GameObject*& animation) {
    // Card, hint and bubble hang under this one object, so moving or scaling it takes them all
    // along. It goes back through the reference because the return value is already the chest
    // component.
    animation = Child("Chest", active, {300, 520}, {250, 0});
    GameObject* card = Child("ChestCard", animation, {260, 260}, {0, -40});
    Themed(*card, ChestColor, 40);
    card->AddComponent<engine::ui::Button>();
    auto* button = card->AddComponent<UIButton>();
    GameObject* picture = Child("Picture", card, {200, 200}, {0, 0});
    auto* image = picture->AddComponent<engine::ui::Image>();
    image->SetPreserveAspect(true);
    // Leaves taps to the card behind the picture, which carries the button.
    image->SetRaycastTarget(false);
    Label(*Child("Hint", animation, {300, 60}, {0, 125}), "Tap to see", 34, MutedColor);
    // Below the chest, clear of the stage and the streak texts.
    GameObject* bubble = Child("Bubble", animation, {440, 250}, {-50, -320});
    // Measured from the chest object, the card spans -170 to 90 in height and the bubble -445 to
    // -195, a gap of 25. In the active area the bubble's left edge is 250 - 50 - 220 = -20, just
    // where the start sign ends.
    Themed(*bubble, BubbleColor, 30)->SetRaycastTarget(false);
    GameObject* rows = Child("Rows", bubble, {420, 230}, {0, 0});
    auto* layout = rows->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    layout->SetSpacing(16);
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    bubble->SetActive(false);
    auto* chest = animation->AddComponent<DisplayedChestItem>();
    chest->rewardRowTemplate = "ShopRewardComponent";
    chest->chestButton = button;
    chest->displayedRewardsRect = &rows->Transform();
    chest->chestImage = image;
    chest->rewards = bubble;
    return chest;
}

// Makes a panel from its template under the given parent. The result is null when the template
// cannot be loaded or its root lacks the component, so callers must check it.
template <class Panel>
Panel* Panel_(const char* templateName, GameObject* parent) {
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(templateName);
    GameObject* made = prefab ? engine::Instantiate(*prefab, parent) : nullptr;
    return made ? made->GetComponent<Panel>() : nullptr;
}

void BuildPage(GameObject& root) {
    root.Transform().Stretch();
    GameObject* body = GameObject::Create("Body", &root);
    body->Transform().Stretch();
    // Offsets run from the centre: with 700 as the top, the title sits at 590, the timer at 480
    // and the start button at -570.
    const float top = PageHeight / 2;
    Label(*Child("Title", body, {PanelWidth - 260, 120}, {0, top - 110}), "<b>Level Streak</b>", 68, InkColor);
    GameObject* timerPill = Child("TimerPill", body, {360, 80}, {0, top - 220});
    Themed(*timerPill, PillColor, 40)->SetRaycastTarget(false);
    engine::ui::Text* timer = Label(*Child("Timer", timerPill, {340, 70}, {0, 0}), "", 40, MainLabelColor);
    timer->SetStyle(engine::ui::FontStyle::Bold);
    // Help and close mirror each other: centres 80 in from the side and top with a width of 100
    // leave a margin of 30.
    UIButton* help = Button(body, "Help", "?", QuietButtonColor, InkColor, {100, 100}, {-PanelWidth / 2 + 80, top - 80});
    UIButton* close = Button(body, "Close", "X", QuietButtonColor, InkColor, {100, 100}, {PanelWidth / 2 - 80, top - 80});
    UIButton* start = Button(body, "Start", "", MainButtonColor, MainLabelColor, {560, ButtonHeight}, {0, -top + 130});

    // The height is 1400 - 520 = 880, spanning 430 down to -450, so it begins 10 below the timer
    // pill. The children's offsets count from this area's centre, not from the body's.
    GameObject* active = Child("Active", body, {PanelWidth - 80, PageHeight - 520}, {0, -10});
    Label(*Child("StageCaption", active, {300, 50}, {250, 330}), "Stage", 36, MutedColor);
    engine::ui::Text* stage = Label(*Child("Stage", active, {300, 80}, {250, 280}), "", 60, InkColor);
    stage->SetStyle(engine::ui::FontStyle::Bold);
    LevelStreakObjectsComponent* objects = BuildColumn(active);
    Label(*Child("StepCaption", active, {420, 50}, {-170, -345}), "Wins in a row", 36, MutedColor);
    engine::ui::Text* step = Label(*Child("Step", active, {300, 70}, {-170, -395}), "", 54, InkColor);
    step->SetStyle(engine::ui::FontStyle::Bold);
    // Spans -315 to -225 and so covers the foot of the lantern column, which ends at 20 - 330 =
    // -310. It must be made after the column to draw on top.
    GameObject* sign = Child("StartSign", active, {300, 90}, {-170, -270});
    Themed(*sign, SignColor, 45)->SetRaycastTarget(false);
    Label(*Child("Text", sign, {280, 80}, {0, 0}), "<b>Win to start!</b>", 38, MainLabelColor);
    GameObject* chestAnimation = nullptr;
    DisplayedChestItem* chest = BuildChest(active, chestAnimation);

    // The panels stay out of the way until the page opens one.
    auto* comingSoon = Panel_<BaseEventComingSoon>("EventComingSoonPanel", body);
    auto* ended = Panel_<BaseEventEnded>("EventEndedPanel", body);
    // The casts give both panels their common base type so that one list can hold them; a null
    // pointer stays null and is skipped.
    for (EventSupportPanel* panel : {static_cast<EventSupportPanel*>(comingSoon), static_cast<EventSupportPanel*>(ended)})
        if (panel) panel->GetGameObject().SetActive(false);
    // The page's own button claims or ends an ended event; a second button on its panel would do nothing.
    if (ended && ended->continueButton) ended->continueButton->GetGameObject().SetActive(false);

    auto* page = root.AddComponent<LevelStreakEventPopupItem>();
    page->animation = AnimatedEventBody(root, *body);
    page->startButton = start;
    // Button returns only the UIButton, so its label has to be fetched from the children. The text
    // was created empty above.
    page->buttonText = start->GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
    page->timerText = timer;
    page->closeButton = close;
    page->helpButton = help;
    page->stageText = stage;
    page->stepText = step;
    page->objectsComponent = objects;
    page->chest = chest;
    page->comingSoon = comingSoon;
    page->ended = ended;
    page->active = active;
    page->startPointSign = sign;
    page->chestAnimation = chestAnimation;
}

// The title and text go to the shared event help layout; blank lines in the text separate its
// three rules.
void BuildHelpPage(GameObject& root) {
    BuildEventHelpPage(root, {"<b>Level Streak</b>",
                              "Win levels in a row to light the lanterns.\n\n"
                              "Light every lantern of a stage to win its chest.\n\n"
                              "Leaving a level puts the stage out: it starts again.",
                              48});
}

}  // namespace

// The first argument is the key by which a template is found, the second the function that fills
// its root. The last two keys are the ones BuildColumn gives to the column.
void RegisterLevelStreakTemplates() {
    RegisterTemplate("LevelStreakEventPopupItem", BuildPage);
    RegisterTemplate("LevelStreakHelpedPopupItem", BuildHelpPage);
    RegisterTemplate("LevelStreakLantern", BuildLantern);
    RegisterTemplate("LevelStreakLanternContainer", BuildLanternContainer);
}

}  // namespace game

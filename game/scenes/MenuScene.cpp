/*
 * Builds the whole menu scene in code, from canvas and background to popups, effects and the
 * screen fade. Small helpers create objects, images and texts; larger builders return or fill in
 * the components that others need, and the scene function stores these in MenuManager and App.
 * Creation order matters twice: later siblings draw over earlier ones, and some builders take what
 * earlier ones made, such as the life button or the daily tab. Colours that follow the theme are
 * painted light first, then left to a component that knows both.
 */
#include "game/scenes/DrawnIcons.h"
#include "game/scenes/MenuScene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/HtmlColor.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/AnimatedValue.h"
#include "framework/ui/CounterText.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/UIElementsGroup.h"
#include "framework/zui/ZUIManager.h"
#include "game/popups/DarkModePopup.h"
#include "game/collectors/CoinCollector.h"
#include "game/collectors/DefaultCollector.h"
#include "game/scenes/ChestPopups.h"
#include "game/scenes/DailyPage.h"
#include "game/scenes/EventTemplates.h"
#include "game/scenes/GeneralPopups.h"
#include "game/scenes/KeepBySide.h"
#include "game/scenes/MenuEffects.h"
#include "game/scenes/MenuPopups.h"
#include "game/scenes/OfferPopups.h"
#include "game/scenes/PurchasePopups.h"
#include "game/scenes/StorePopups.h"
#include "game/scenes/TextFitting.h"
#include "game/scenes/RewardTemplates.h"
#include "game/app/App.h"
#include "game/consumerbuttons/CoinButton.h"
#include "game/lives/LifeButton.h"
#include "game/lives/LifeTimer.h"
#include "game/menu/LevelButton.h"
#include "game/menu/Menu.h"
#include "game/menu/MenuManager.h"
#include "game/theme/ThemedImageColor.h"
#include "game/theme/ThemedScreenBars.h"
#include "game/theme/ThemedTextColor.h"
#include "game/ui/Fade.h"
#include "game/ui/FitToWidth.h"
#include "game/ui/PopElement.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/TransitionComponent.h"
#include "game/ui/Transitions.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIButtonAnimationComponent.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

// Light, then dark.
struct Look {
    // The colour an object is painted with when it is built; the dark one is only passed on to the
    // component that follows the theme.
    Color light;
    Color dark;
};
constexpr Look Page{Color::FromBytes(250, 246, 238), Color::FromBytes(24, 28, 38)};
constexpr Look Ink{Color::FromBytes(38, 40, 52), Color::FromBytes(236, 236, 240)};
constexpr Look Bar{Color::FromBytes(255, 255, 255), Color::FromBytes(36, 41, 54)};
constexpr Look Pill{Color::FromBytes(236, 229, 214), Color::FromBytes(48, 54, 70)};
constexpr Look Plain{Color::FromBytes(228, 221, 208), Color::FromBytes(58, 64, 82)};
// Serves the idle tabs and the quiet note on the last page. Each Menu gets both colours along with
// its title text.
constexpr Look PassiveTitle{Color::FromBytes(132, 128, 138), Color::FromBytes(140, 146, 164)};
constexpr Color Accent = Color::FromBytes(58, 176, 219);
constexpr Color PlayGreen = Color::FromBytes(92, 156, 110);
constexpr Color Badge = BadgeColor;
constexpr Color White = Color::White();

// Counted from the middle of a canvas 1920 high; BuildHud takes off 960 to turn it into an offset
// from the top edge.
constexpr float HudY = 850;
constexpr float BarHeight = 210;
// Serves as the sprite's size and as the stop's size, so the circle is not scaled, and the badge's
// height is worked out from it.
constexpr float CircleSize = 190;
// The road from the level to play (bottom) upwards.
constexpr std::array<Vector2, 5> RoadStops{{{0, -260}, {-170, -30}, {0, 200}, {170, 430}, {0, 660}}};
// Used for both directions, so the cover takes as long to go as to come.
constexpr float ScreenFadeSeconds = 0.4f;

// Leaves the anchors as they were created. A caller that wants another anchor sets it afterwards,
// and the position then counts from there.
GameObject* Child(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(position);
    return object;
}

Text* AddText(GameObject& object, const std::string& value, float size, Color color,
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* text = object.AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    // Texts lie over buttons in this scene; as they are no targets, the tap goes to the image
    // below.
    text->SetRaycastTarget(false);
    return text;
}

// A text that follows the theme.
Text* AddThemedText(GameObject& object, const std::string& value, float size, Look look,
                    TextAnchor alignment = TextAnchor::MiddleCenter) {
    // Painted light at once, so the text has a usable colour before the themed component acts.
    Text* text = AddText(object, value, size, look.light, alignment);
    auto* themed = object.AddComponent<ThemedTextColor>();
    themed->light = look.light;
    themed->dark = look.dark;
    return text;
}

Image* AddImage(GameObject& object, std::shared_ptr<engine::render::Sprite> sprite, Color color,
                bool sliced) {
    auto* image = object.AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    // Only AddRounded asks for slicing; circles and icons pass false and keep the component's
    // default type.
    if (sliced) image->SetType(ImageType::Sliced);
    image->SetColor(color);
    return image;
}

Image* AddRounded(GameObject& object, Color color, int radius) {
    // A sprite of four radii leaves two of them in the middle to stretch: radius 55 gives 220 by
    // 220. Where the object is just two radii high, as the pills are at 110, its ends become half
    // circles.
    return AddImage(object, engine::render::Shapes::RoundedRect(4 * radius, 4 * radius, radius), color, true);
}

// Only adds the component and sets no colour itself, so callers paint the image with the light
// colour first.
void Theme(GameObject& object, Look look) {
    auto* themed = object.AddComponent<ThemedImageColor>();
    themed->light = look.light;
    themed->dark = look.dark;
}

// Our own icons, white so that an image colour tints them.
const std::string CoinIcon =
    "<circle cx='48' cy='48' r='40' fill='#f2b632'/><circle cx='48' cy='48' r='29' fill='#f8cf5a'/>"
    "<rect x='42' y='30' width='12' height='36' rx='6' fill='#e0a020'/>";
// Carries its own red, so it is drawn with a white tint, which leaves it unchanged.
const std::string HeartIcon = "<path d='M48,84 C0,52 8,8 48,31 C88,8 96,52 48,84Z' fill='#ff5a6e'/>";
// Four teeth, then the same four turned by 45 degrees about the centre at (48, 48), make eight.
// The hub is black at partial opacity, so it stays darker than the rest when the icon is tinted.
const std::string GearIcon =
    "<g fill='white'><circle cx='48' cy='48' r='26'/>"
    "<rect x='40' y='6' width='16' height='22' rx='4'/><rect x='40' y='68' width='16' height='22' rx='4'/>"
    "<rect x='6' y='40' width='22' height='16' rx='4'/><rect x='68' y='40' width='22' height='16' rx='4'/>"
    "<rect x='40' y='6' width='16' height='22' rx='4' transform='rotate(45 48 48)'/>"
    "<rect x='40' y='68' width='16' height='22' rx='4' transform='rotate(45 48 48)'/>"
    "<rect x='6' y='40' width='22' height='16' rx='4' transform='rotate(45 48 48)'/>"
    "<rect x='68' y='40' width='22' height='16' rx='4' transform='rotate(45 48 48)'/></g>"
    "<circle cx='48' cy='48' r='11' fill='black' fill-opacity='0.35'/>";
const std::string CalendarIcon =
    "<g fill='white'><rect x='12' y='18' width='72' height='66' rx='12'/>"
    "<rect x='24' y='8' width='10' height='20' rx='5'/><rect x='62' y='8' width='10' height='20' rx='5'/></g>"
    "<rect x='20' y='38' width='56' height='38' rx='6' fill='black' fill-opacity='0.25'/>";
const std::string RoadIcon =
    "<g fill='white'><circle cx='48' cy='78' r='13'/><circle cx='24' cy='46' r='11'/><circle cx='58' cy='18' "
    "r='9'/>"
    "<circle cx='36' cy='62' r='4'/><circle cx='40' cy='32' r='4'/></g>";
const std::string StarIcon =
    "<path d='M48,8 L59,35 L88,37 L66,56 L73,85 L48,69 L23,85 L30,56 L8,37 L37,35Z' fill='white'/>";
// The disc has the same green as PlayGreen, #5c9c6e being 92, 156, 110. It is written into the
// drawing, so a change of one does not reach the other.
const std::string PlusIcon =
    "<circle cx='48' cy='48' r='44' fill='#5c9c6e'/>"
    "<rect x='42' y='22' width='12' height='52' rx='6' fill='white'/><rect x='22' y='42' width='52' "
    "height='12' rx='6' fill='white'/>";

// Carries the HUD's parts out of BuildHud. These are plain pointers to objects under the HUD row,
// so they are good only while that row exists.
struct Hud {
    GameObject* settings = nullptr;
    CoinCollector* coinCollector = nullptr;
    Collector* lifeCollector = nullptr;
    LifeButton* lifeButton = nullptr;
    framework::CounterText* coins = nullptr;
    framework::CounterText* lives = nullptr;
};

// The text starts at "0" with size 54, and 30 is passed as the limit for shrinking, so larger
// amounts can stay on one line.
framework::CounterText* AddCounter(GameObject& parent, const std::string& name, Vector2 size, Vector2 at) {
    GameObject* object = Child(name, &parent, size, at);
    Text* text = AddThemedText(*object, "0", 54, Ink);
    text->SetStyle(FontStyle::Bold);
    FitOnOneLine(*text, 30);
    object->AddComponent<framework::AnimatedValue>();
    return object->AddComponent<framework::CounterText>();
}

Hud BuildHud(GameObject* root) {
    Hud hud;
    // Held to the top edge, so a taller screen leaves no band above it.
    GameObject* top = Child("Hud", root, {1080, 150}, {0, HudY - 960});
    top->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    // The pills and the gear fill the 1080-wide row: a narrower screen shrinks the row.
    top->AddComponent<FitToWidth>();

    // The amount and the countdown stand between their pill's icon and its plus.
    GameObject* coin = Child("CoinButton", top, {320, 110}, {-330, 0});
    // This image is the tap target for the whole pill; the icon and the plus turn their own
    // raycasts off so as not to take the tap from it.
    AddRounded(*coin, Pill.light, 55);
    Theme(*coin, Pill);
    coin->AddComponent<Button>();
    GameObject* coinIcon = Child("Icon", coin, {96, 96}, {-110, 0});
    AddImage(*coinIcon, DrawnIcon("menu_coin", CoinIcon), White, false)->SetRaycastTarget(false);
    // The icon ends at -62 and the plus starts at 90, so a count 136 wide around 14, from -54 to
    // 82, leaves 8 on both sides.
    hud.coins = AddCounter(*coin, "Count", {136, 90}, {14, 0});
    // Flying coins land on the icon and grow the pill.
    hud.coinCollector = coin->AddComponent<CoinCollector>();
    hud.coinCollector->counter = hud.coins;
    hud.coinCollector->pivot = &coinIcon->Transform();
    GameObject* coinPlus = Child("Plus", coin, {64, 64}, {122, 0});
    AddImage(*coinPlus, DrawnIcon("menu_plus", PlusIcon), White, false)->SetRaycastTarget(false);
    auto* coinButton = coin->AddComponent<CoinButton>();
    coinButton->plus = coinPlus;
    coin->AddComponent<UIButtonAnimationComponent>();

    GameObject* life = Child("LifeButton", top, {350, 110}, {25, 0});
    AddRounded(*life, Pill.light, 55);
    Theme(*life, Pill);
    life->AddComponent<Button>();
    GameObject* heart = Child("Heart", life, {110, 110}, {-120, 0});
    AddImage(*heart, DrawnIcon("menu_heart", HeartIcon), White, false)->SetRaycastTarget(false);
    GameObject* count = Child("Count", heart, {90, 80}, {0, 4});
    // Plain and not themed, because it stands on the red heart, which looks the same in both
    // themes.
    Text* lifeAmount = AddText(*count, "0", 48, White);
    lifeAmount->SetStyle(FontStyle::Bold);
    count->AddComponent<framework::AnimatedValue>();
    hud.lives = count->AddComponent<framework::CounterText>();
    // Kept as the base type Collector, while the coin side keeps its exact type, CoinCollector.
    hud.lifeCollector = life->AddComponent<DefaultCollector>();
    hud.lifeCollector->counter = hud.lives;
    hud.lifeCollector->pivot = &heart->Transform();
    // The heart ends at -65 and the plus starts at 106; this box runs from -55 to 95 between them.
    GameObject* timerObject = Child("Timer", life, {150, 90}, {20, 0});
    Text* timer = AddThemedText(*timerObject, LifeTimer::FullText, 50, Ink);
    timer->SetStyle(FontStyle::Bold);
    FitOnOneLine(*timer, 30);
    GameObject* lifePlus = Child("Plus", life, {64, 64}, {138, 0});
    AddImage(*lifePlus, DrawnIcon("menu_plus", PlusIcon), White, false)->SetRaycastTarget(false);
    // Starts hidden, unlike the plus on the coin pill, and is handed to LifeTimer below.
    lifePlus->SetActive(false);
    hud.lifeButton = life->AddComponent<LifeButton>();
    life->AddComponent<UIButtonAnimationComponent>();
    auto* lifeTimer = life->AddComponent<LifeTimer>();
    lifeTimer->timerText = timer;
    // The object of this text also carries the CounterText in hud.lives, so a change to how the
    // number is written has to consider both components.
    lifeTimer->lifeAmountText = lifeAmount;
    lifeTimer->plusButton = lifePlus;

    GameObject* gear = Child("SettingsButton", top, {120, 120}, {420, 0});
    // The icon is itself the button's surface here, so its raycast is left on.
    AddImage(*gear, DrawnIcon("menu_gear", GearIcon), Ink.light, false);
    Theme(*gear, Ink);
    gear->AddComponent<Button>();
    gear->AddComponent<SettingsButton>();
    gear->AddComponent<UIButtonAnimationComponent>();
    hud.settings = gear;
    return hud;
}

// A page over the area between the HUD and the tab bar.
Menu* AddPage(GameObject* pages, const std::string& name) {
    GameObject* page = GameObject::Create(name, pages);
    // The page and the Pages object above it both stretch, so a child's position counts from the
    // middle of the canvas.
    page->Transform().Stretch();
    return page->AddComponent<Menu>();
}

// Returns the stops in the order of RoadStops, so the first entry is the lowest stop. The dots and
// stops are siblings directly under the page.
std::vector<engine::Ref<LevelButton>> BuildRoad(GameObject& page) {
    std::vector<engine::Ref<LevelButton>> buttons;
    auto circle = engine::render::Shapes::Circle(static_cast<int>(CircleSize));
    auto hardCircle = DrawnIcon("menu_hard_circle",
                          "<circle cx='48' cy='48' r='46' fill='white'/>"
                          "<circle cx='48' cy='48' r='38' fill='none' stroke='white' "
                          "stroke-opacity='0.5' stroke-width='4'/>");
    // The dotted path between the stops.
    for (std::size_t i = 0; i + 1 < RoadStops.size(); ++i) {
        for (int d = 1; d <= 3; ++d) {
            // Takes the quarter points of the segment. On the first one, from (0, -260) to (-170,
            // -30), d = 1 gives (-42.5, -202.5) and d = 2 gives (-85, -145).
            const float t = static_cast<float>(d) / 4;
            const Vector2 at{RoadStops[i].x + (RoadStops[i + 1].x - RoadStops[i].x) * t,
                             RoadStops[i].y + (RoadStops[i + 1].y - RoadStops[i].y) * t};
            GameObject* dot = Child("Dot", &page, {22, 22}, at);
            AddImage(*dot, engine::render::Shapes::Circle(22), Plain.light, false)->SetRaycastTarget(false);
            Theme(*dot, Plain);
        }
    }
    // The stops come after all the dots, so the circles draw over the path.
    for (std::size_t i = 0; i < RoadStops.size(); ++i) {
        GameObject* stop =
            Child("Level" + std::to_string(i + 1), &page, {CircleSize, CircleSize}, RoadStops[i]);
        // All stops share one circle sprite. Neither the circle nor the number gets a themed
        // component, because LevelButton is handed both colours of each below.
        Image* image = AddImage(*stop, circle, Plain.light, false);
        image->SetRaycastTarget(false);
        GameObject* numberObject = Child("Number", stop, {CircleSize, CircleSize}, {0, 0});
        Text* number = AddText(*numberObject, "", 76, Ink.light);
        number->SetStyle(FontStyle::Bold);
        // The plate's middle is 95 + 10 = 105 above the stop's middle, so with a height of 54 it
        // overlaps the top of the circle by 17.
        GameObject* hard = Child("Hard", stop, {150, 54}, {0, CircleSize / 2 + 10});
        AddRounded(*hard, Badge, 27)->SetRaycastTarget(false);
        GameObject* hardLabel = Child("Label", hard, {150, 54}, {0, 0});
        AddText(*hardLabel, "HARD", 32, White)->SetStyle(FontStyle::Bold);
        hard->SetActive(false);
        auto* button = stop->AddComponent<LevelButton>();
        button->text = number;
        button->image = image;
        button->hard = hard;
        // A sprite here and not a colour: the circle with an inner ring, also shared by all stops.
        button->light = hardCircle;
        button->plainLight = Plain.light;
        button->plainDark = Plain.dark;
        button->plainTextLight = Ink.light;
        button->plainTextDark = Ink.dark;
        buttons.emplace_back(button);
    }
    return buttons;
}

// The label goes out through the reference, straight into the manager's field, while the button is
// returned for the caller to connect.
UIButton* BuildPlay(GameObject& page, engine::Ref<engine::ui::Text>& label) {
    // Covers -595 to -425. The lowest stop ends at -355 and, on a canvas 1920 high, the tab bar
    // begins at -750, so it stays clear of both.
    GameObject* play = Child("PlayButton", &page, {620, 170}, {0, -510});
    AddRounded(*play, PlayGreen, 60);
    play->AddComponent<Button>();
    GameObject* text = Child("Label", play, {620, 180}, {0, 0});
    label = AddText(*text, "", 88, White);
    label->SetStyle(FontStyle::Bold);
    auto* button = play->AddComponent<UIButton>();
    play->AddComponent<UIButtonAnimationComponent>();
    return button;
}

struct Tab {
    Menu* menu;
    // Shown as the caption and also used in the names of the tab object and its icon, so each tab
    // needs a title of its own.
    const char* title;
    // Points at one of the constant strings above, which last as long as the program; a temporary
    // string would not do.
    const std::string* icon;
};

// The bottom bar: one tab a page; a tap opens its page.
void BuildTabs(GameObject* root, const std::array<Tab, 3>& tabs, MenuManager* manager,
               GameObject*& badgeParent) {
    // The bar spans the screen and each tab takes a third of it, so a narrower screen keeps the
    // tabs and what stands on them (the daily bubble) inside; it stands on the bottom edge.
    GameObject* bar = Child("TabBar", root, {0, BarHeight}, {0, BarHeight / 2});
    bar->Transform().SetAnchors({0, 0}, {1, 0});
    bar->AddComponent<Image>()->SetColor(Bar.light);
    Theme(*bar, Bar);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // For the middle tab the anchors run from 1/3 to 2/3. With a width delta of 0 the tab is
        // exactly that wide, 360 on a canvas of 1080. The 3 has to match the size of the array.
        const float third = static_cast<float>(i) / 3;
        GameObject* tab = Child(std::string("Tab") + tabs[i].title, bar, {0, BarHeight}, {0, 0});
        tab->Transform().SetAnchors({third, 0.5f}, {third + 1.0f / 3, 0.5f});
        // Invisible, but it gives the button a surface, so a tap anywhere in the tab counts and
        // not just one on the icon.
        tab->AddComponent<Image>()->SetColor(Color::Clear());
        auto* button = tab->AddComponent<Button>();
        const int index = static_cast<int>(i);
        engine::Ref<MenuManager> owner(manager);
        button->onClick.Subscribe([owner, index] {
            // The reference is tested first, so a tap that arrives after the manager is gone does
            // nothing.
            if (owner) owner->SetTabIndex(index);
        });
        auto sprite = DrawnIcon(std::string("menu_tab_") + tabs[i].title, *tabs[i].icon);
        GameObject* active = Child("ActiveIcon", tab, {96, 96}, {0, 28});
        // The active and the passive icon use one sprite and lie on the same spot. Both are left
        // on here; the Menu gets them as the two looks of its tab.
        AddImage(*active, sprite, Accent, false)->SetRaycastTarget(false);
        GameObject* passive = Child("PassiveIcon", tab, {84, 84}, {0, 28});
        AddImage(*passive, sprite, PassiveTitle.light, false)->SetRaycastTarget(false);
        Theme(*passive, PassiveTitle);
        GameObject* titleObject = Child("Title", tab, {340, 60}, {0, -54});
        // Has no themed component: the Menu gets this text with the accent and both idle colours,
        // and a second component would compete with it for the colour.
        Text* title = AddText(*titleObject, tabs[i].title, 40, PassiveTitle.light);
        title->SetStyle(FontStyle::Bold);
        Menu* menu = tabs[i].menu;
        menu->activeIcon = active;
        menu->passiveIcon = passive;
        menu->title = title;
        menu->activeColor = Accent;
        menu->lightColor = PassiveTitle.light;
        menu->darkColor = PassiveTitle.dark;
        // Hands out the first tab as the parent for the daily badge and bubble, so the caller must
        // list the daily page first.
        if (i == 0) badgeParent = tab;
    }
}

// Makes a cover in the page colour and the chain that drives it: Transitions holds Fade, Fade
// holds TransitionComponent, and that holds the cover's group with its one animated element.
void BuildFade(GameObject* root) {
    GameObject* cover = GameObject::Create("Fade", root);
    cover->Transform().Stretch();
    cover->AddComponent<Image>()->SetColor(Page.light);
    Theme(*cover, Page);
    auto* group = cover->AddComponent<framework::zui::UIElementsGroup>();
    // The group's state starts as visible, to match a cover that is built opaque.
    group->visible = true;
    auto* element = cover->AddComponent<framework::zui::UIElement>();
    element->movementSection.useSection = false;
    element->opacitySection.useSection = true;
    // A transparent cover across the screen could still catch taps, so it is switched off once
    // hidden.
    element->deactivateWhileInvisible = true;
    element->hidingDuration = ScreenFadeSeconds;
    element->showingDuration = ScreenFadeSeconds;
    group->animatedElements.emplace_back(element);

    // An object of its own, so these components stay active when the cover is switched off.
    GameObject* holder = GameObject::Create("Transitions", root);
    auto* transition = holder->AddComponent<TransitionComponent>();
    transition->element = group;
    auto* fade = holder->AddComponent<Fade>();
    fade->transition = transition;
    holder->AddComponent<Transitions>()->fade = fade;
}

}  // namespace

// Creates the layers from back to front and fills the manager and the app as soon as each part
// exists. The pages come before the tabs that open them, and the HUD and the items bubble come
// before the content of the daily page, which takes both.
void BuildMenuScene(engine::Scene&) {
    GameObject* root = GameObject::Create("App");
    auto* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    // The fixed positions in the scene are in these units: 960 is half of this height and 540 half
    // of this width.
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetKeepsReferenceHeight(true);
    root->AddComponent<GraphicRaycaster>();
    auto* app = root->AddComponent<App>();
    app->canvas = canvas;
    app->scaler = scaler;
    // Sits on the root before the first popup is built, so all of them are created below it.
    auto* popups = root->AddComponent<framework::zui::ZUIManager>();
    popups->canvases.emplace_back(canvas);

    GameObject* background = GameObject::Create("Background", root);
    background->Transform().Stretch();
    background->AddComponent<Image>()->SetColor(Page.light);
    Theme(*background, Page);
    // Gets the same two colours as the background, so the bars can match the page behind them.
    auto* bars = background->AddComponent<ThemedScreenBars>();
    bars->light = Page.light;
    bars->dark = Page.dark;

    // Made early, because the steps below write into its fields or connect to it.
    auto* manager = GameObject::Create("MenuManager", root)->AddComponent<MenuManager>();

    GameObject* pages = GameObject::Create("Pages", root);
    pages->Transform().Stretch();
    Menu* daily = AddPage(pages, "DailyPage");
    Menu* road = AddPage(pages, "RoadPage");
    Menu* soon = AddPage(pages, "ComingSoonPage");

    manager->levelButtons = BuildRoad(road->GetGameObject());
    UIButton* play = BuildPlay(road->GetGameObject(), manager->startButtonText);
    app->playButton = play;
    // The handler uses the bare pointer, so it may run only while the manager exists.
    play->Click.Subscribe([manager](UIButton&) { manager->StartGame(); }, *manager);

    GameObject* soonText = Child("Title", &soon->GetGameObject(), {900, 200}, {0, 80});
    AddThemedText(*soonText, "Coming Soon", 96, Ink)->SetStyle(FontStyle::Bold);
    GameObject* soonNote = Child("Note", &soon->GetGameObject(), {860, 140}, {0, -60});
    AddThemedText(*soonNote, "New ways to play are on their way.", 46, PassiveTitle);

    // Filled by the offers and the live events.
    // Offer and event buttons stand one under another, from the top.
    auto buttonColumn = [root](const char* name, float x) {
        // The column covers 900 around y = 150, from 600 down to -300. At x = 430 its outer edge
        // is at 530, just inside 540, half the reference width.
        GameObject* column = Child(name, root, {200, 900}, {x, 150});
        KeepBySide(*column);
        auto* layout = column->AddComponent<VerticalLayoutGroup>();
        layout->SetChildAlignment(TextAnchor::UpperCenter);
        layout->SetSpacing(20);
        // The buttons keep the size they come with; the layout only places them.
        layout->SetChildControlSize(false, false);
        layout->SetChildForceExpand(false, false);
        return column;
    };
    // Both columns hang from the root and not from a page, and they come after the pages, so they
    // draw over whichever page is shown.
    manager->offerButtonsParent = buttonColumn("OfferButtons", -430);
    manager->eventButtonsParents.emplace_back(buttonColumn("EventButtons", 430));

    const Hud hud = BuildHud(root);
    manager->settingsButton = hud.settings;
    manager->lifeButton = hud.lifeButton;
    manager->coinCounter = hud.coins;
    manager->lifeCounter = hud.lives;
    app->coinCollector = hud.coinCollector;
    app->lifeCollector = hud.lifeCollector;

    GameObject* dailyTab = nullptr;
    // Also sets dailyTab, which is null until then and is needed as the parent of the badge and
    // the bubble.
    BuildTabs(root,
              {{{daily, "Daily", &CalendarIcon}, {road, "Levels", &RoadIcon}, {soon, "Extras", &StarIcon}}},
              manager, dailyTab);
    // Must keep the order given to BuildTabs, because a tap passes only an index: 0 for daily, 1
    // for the road, 2 for the extras.
    manager->tabs = {daily, road, soon};
    manager->dailyMenu = daily;

    // Sits near the upper right corner of the tab's active icon, which reaches to (48, 76).
    GameObject* badge = Child("DailyBadge", dailyTab, {44, 44}, {46, 70});
    AddImage(*badge, engine::render::Shapes::Circle(44), Badge, false)->SetRaycastTarget(false);
    manager->dailyBadge = AddPop(*badge);
    // The lower edge is at 162 - 42 = 120, which is 15 over the bar's top at 105. Sideways it runs
    // from -140 to 280, off centre because the first tab reaches only 180 to the left on a canvas
    // of 1080, while a centred bubble would need 210.
    GameObject* bubble = Child("DailyBubble", dailyTab, {420, 84}, {70, 162});
    AddRounded(*bubble, Badge, 30)->SetRaycastTarget(false);
    GameObject* bubbleText = Child("Text", bubble, {400, 80}, {0, 0});
    AddText(*bubbleText, "New daily puzzle!", 36, White)->SetStyle(FontStyle::Bold);
    manager->dailyBubble = AddPop(*bubble);

    GameObject* popupsObject = GameObject::Create("Popups", root);
    popupsObject->Transform().Stretch();
    // The manager keeps this dialog; for the dialogs after it no pointer is stored here, and they
    // stay in the scene as children of the container.
    manager->darkModePopup = BuildDarkModePopup(popupsObject);
    BuildHowToPlayPopup(popupsObject);
    BuildUpdatePopup(popupsObject);
    BuildConnectionLostPopup(popupsObject);
    BuildStorePopup(popupsObject);
    BuildPurchaseCompletedPopup(popupsObject);
    BuildChestOpenPopup(popupsObject);
    BuildOfferPopup(popupsObject);
    BuildPickBoxPopup(popupsObject);
    BuildSettingsPopup(popupsObject);
    BuildOutOfLivesPopup(popupsObject);
    BuildPuzzleCollectionPopup(popupsObject);
    BuildPuzzlePopup(popupsObject, *root);
    BuildEventPopup(popupsObject);
    ItemsBubbleComponent* itemsBubble = BuildItemsBubble(popupsObject);
    // Fills a page that was created much earlier, so its content still draws under the HUD and the
    // popups.
    manager->dailyManager = BuildDailyPage(*daily, hud.lifeButton, itemsBubble);
    // Above the popups, so icons fly out of the summary to the HUD.
    BuildCollectableManager(root, &canvas->Transform());
    // Comes after the popups and before the fade, so messages and bursts show over a dialog but
    // are covered by the fade.
    BuildMenuEffects(root, canvas);

    // Has to stay last, so that the cover draws over everything else on the canvas.
    BuildFade(root);
}

}  // namespace game

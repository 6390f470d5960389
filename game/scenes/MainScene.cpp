/*
 * Builds the level screen as one tree under a single canvas and connects its parts. Local helpers
 * make themed images, texts and buttons; larger builders return the pointers that the wiring
 * needs. BuildLevelScreen creates things from back to front, because later siblings draw over
 * earlier ones: board, HUD and boosters, tutorial, popups, end screen, then the fade. LevelManager
 * comes last and receives the widgets, prefabs and popups through its fields, after which the
 * tutorial and two buttons are pointed back at it.
 */
#include "game/scenes/MainScene.h"

#include <string>

#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/AnimatedValue.h"
#include "framework/ui/CounterText.h"
#include "framework/zui/Popup.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/UIElementsGroup.h"
#include "framework/zui/ZUIManager.h"
#include "game/app/App.h"
#include "game/boosters/BoosterButton.h"
#include "game/boosters/MagnifierBoosterButton.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/collectors/CoinCollector.h"
#include "game/consumerbuttons/CoinButton.h"
#include "game/level/Board.h"
#include "game/level/FoundGroupsPopup.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelRewardManager.h"
#include "game/level/SubmitButton.h"
#include "game/level/tutorial/TutorialManager.h"
#include "game/level/KeepPlayingPopup.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/level/QuitLevelPopup.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/BoosterPopups.h"
#include "game/scenes/BoosterRow.h"
#include "game/scenes/ChestPopups.h"
#include "game/scenes/GeneralPopups.h"
#include "game/scenes/LevelPopupHooks.h"
#include "game/scenes/LevelPopups.h"
#include "game/scenes/KeepBySide.h"
#include "game/scenes/LevelSettingsButton.h"
#include "game/scenes/MenuPopups.h"
#include "game/offers/NoAdsButton.h"
#include "game/scenes/OfferPopups.h"
#include "game/scenes/PurchasePopups.h"
#include "game/scenes/StorePopups.h"
#include "game/scenes/RewardTemplates.h"
#include "game/scenes/ToastTemplates.h"
#include "game/scenes/TutorialScreen.h"
#include "game/scenes/LevelTemplates.h"
#include "game/scenes/TextFitting.h"
#include "game/startup/ConnectionChecker.h"
#include "game/theme/ThemedImageColor.h"
#include "game/theme/ThemedScreenBars.h"
#include "game/theme/ThemedTextColor.h"
#include "game/ui/Fade.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/TransitionComponent.h"
#include "game/ui/Transitions.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using namespace engine::ui;
using namespace level_templates;

// The position is an offset from the anchors, which stay at their defaults here. Callers that need
// other anchors or another pivot set them afterwards.
GameObject* Child(const std::string& name, GameObject* parent, engine::Vector2 size,
                  engine::Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(position);
    return object;
}

// The sprite measures four radii a side, so the straight middle is two radii long. A radius of
// half the height gives round ends: the coin button is 84 high with radius 42, from a sprite of
// 168 by 168.
Image* Rounded(GameObject& object, Color color, int radius) {
    auto* image = object.AddComponent<Image>();
    image->SetSprite(engine::render::Shapes::RoundedRect(4 * radius, 4 * radius, radius));
    image->SetType(ImageType::Sliced);
    image->SetColor(color);
    return image;
}

// Stores the two colours on a theme component beside the image and leaves the image's own colour
// alone. Callers that pass a bare Image therefore depend on that component for its colour.
void Themed(Image& image, Color light, Color dark) {
    auto* themed = image.GetGameObject().AddComponent<ThemedImageColor>();
    themed->light = light;
    themed->dark = dark;
}

// Each text gets the Ink and Chalk pair. To give one other colours, change its ThemedTextColor as
// well as the Text, as MakeButton does, or the theme will put Ink or Chalk back. Raycasts are off
// so labels do not catch taps.
Text* AddText(GameObject& object, const std::string& value, float size, FontStyle style = FontStyle::Normal) {
    auto* text = object.AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetStyle(style);
    text->SetColor(Ink);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    auto* themed = object.AddComponent<ThemedTextColor>();
    themed->light = Ink;
    themed->dark = Chalk;
    return text;
}

// T must be a component with SetText, such as UIButton or SubmitButton. It is added last, when the
// object already has its image, theme colours, Button and Label child.
template <typename T = UIButton>
T* MakeButton(const std::string& name, GameObject* parent, engine::Vector2 size, engine::Vector2 position,
              const std::string& label, float fontSize) {
    GameObject* object = Child(name, parent, size, position);
    Themed(*Rounded(*object, SelectedLight, 36), SelectedLight, SelectedDark);
    object->AddComponent<Button>();
    GameObject* text = GameObject::Create("Label", object);
    text->Transform().Stretch();
    Text* caption = AddText(*text, label, fontSize, FontStyle::Bold);
    // The fill is the reverse of the page, dark in the light theme and light in the dark one, so
    // the default text pair would not read on it. The label takes white on the dark fill and Ink
    // on the light one.
    auto* themed = text->GetComponent<ThemedTextColor>();
    themed->light = Color::White();
    themed->dark = Ink;
    caption->SetColor(Color::White());
    auto* button = object->AddComponent<T>();
    button->SetText(label);
    return button;
}

// Builds a full-screen cover and the chain that drives it: Transitions points to Fade, Fade to
// TransitionComponent, and that to the cover's element group. The chain sits on a separate object
// from the cover.
void BuildFade(GameObject* root) {
    GameObject* cover = GameObject::Create("Fade", root);
    cover->Transform().Stretch();
    Themed(*cover->AddComponent<Image>(), Paper, Night);
    auto* group = cover->AddComponent<framework::zui::UIElementsGroup>();
    auto* element = cover->AddComponent<framework::zui::UIElement>();
    // The cover fades without moving, 0.3 seconds in each direction.
    element->movementSection.useSection = false;
    element->opacitySection.useSection = true;
    element->hidingDuration = 0.3f;
    element->showingDuration = 0.3f;
    group->animatedElements.emplace_back(element);
    GameObject* holder = GameObject::Create("Transitions", root);
    auto* transition = holder->AddComponent<TransitionComponent>();
    transition->element = group;
    auto* fade = holder->AddComponent<Fade>();
    fade->transition = transition;
    holder->AddComponent<Transitions>()->fade = fade;
}

// One object carries two popup components: the framework's Popup, which holds the animated
// elements, and FoundGroupsPopup, which holds the content and prefabs. The dimmer is created
// before the panel so that it stays behind it.
FoundGroupsPopup* BuildFoundGroupsPopup(GameObject* root) {
    GameObject* object = GameObject::Create("FoundGroupsPopup", root);
    object->Transform().Stretch();
    auto* holder = object->AddComponent<framework::zui::Popup>();
    GameObject* dimmer = GameObject::Create("Dimmer", object);
    dimmer->Transform().Stretch();
    dimmer->AddComponent<Image>()->SetColor(Color{0, 0, 0, 0.6f});
    auto* fade = dimmer->AddComponent<framework::zui::UIElement>();
    fade->movementSection.useSection = false;
    fade->opacitySection.useSection = true;

    GameObject* panel = Child("Panel", object, {900, 1100}, {0, 0});
    Themed(*Rounded(*panel, Paper, 40), Paper, Night);
    auto* slide = panel->AddComponent<framework::zui::UIElement>();
    // The dimmer fades while the panel slides off through the bottom edge; both are listed in the
    // holder below so they animate together.
    slide->hidingPosition = framework::zui::ScreenSides::Bottom;
    AddText(*Child("Title", panel, {800, 110}, {0, 470}), "Found groups", 60, FontStyle::Bold);
    GameObject* content = Child("Content", panel, {820, 800}, {0, 20});
    // Entries placed in the content are stacked from the top centre, 20 apart, so they need no
    // positions of their own.
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(20);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    UIButton* close = MakeButton("Close", panel, {420, 120}, {0, -450}, "Close", 48);
    holder->animatedElements = {fade, slide};

    auto* popup = object->AddComponent<FoundGroupsPopup>();
    popup->closeButton = close;
    popup->_content = content;
    popup->_placeHolder = level_templates::GroupPlaceHolder();
    popup->_resultPanel = level_templates::WinPanel();
    // The handler captures a raw pointer, and the same object is passed as the second argument to
    // Subscribe. Keep the two matched when changing what the handler captures.
    close->Click.Subscribe([popup](UIButton&) { popup->Hide(false); }, *popup);
    return popup;
}

// A full-screen panel in the page colours that hides the level behind it. It is built inactive and
// handed to LevelManager as endOfContentPanel.
GameObject* BuildEndOfContent(GameObject* root) {
    GameObject* panel = GameObject::Create("EndOfContent", root);
    panel->Transform().Stretch();
    Themed(*panel->AddComponent<Image>(), Paper, Night);
    AddText(*Child("Title", panel, {900, 200}, {0, 200}), "That's all for now", 72, FontStyle::Bold);
    Text* body = AddText(*Child("Body", panel, {860, 240}, {0, 20}), "New levels are on their way.", 46);
    body->SetWrapping(true);
    UIButton* menu = MakeButton("Menu", panel, {420, 130}, {0, -220}, "Menu", 52);
    // The load runs asynchronously and its result is dropped on purpose, so nothing here waits for
    // it. The handler captures nothing, so the button itself is passed as the second argument.
    menu->Click.Subscribe([](UIButton&) { (void)engine::Engine::Current().Scenes().LoadSceneAsync("Menu"); },
                          *menu);
    panel->SetActive(false);
    return panel;
}

// The number, its animation and the counter share one object. CounterText is added last, when the
// Text and AnimatedValue are already beside it, and is what callers keep.
framework::CounterText* AddCounter(GameObject& parent, const std::string& name, engine::Vector2 size,
                                   engine::Vector2 at, float fontSize) {
    GameObject* object = Child(name, &parent, size, at);
    Text* text = AddText(*object, "0", fontSize, FontStyle::Bold);
    FitOnOneLine(*text, 24);
    object->AddComponent<framework::AnimatedValue>();
    return object->AddComponent<framework::CounterText>();
}

// Carries the pointers from BuildHud to the wiring in BuildLevelScreen. It owns nothing: the
// components belong to the objects in the scene tree.
struct Hud {
    framework::CounterText* coins = nullptr;
    CoinCollector* coinCollector = nullptr;
    CoinButton* coinButton = nullptr;
};

// The coin counter with its store button.
Hud BuildHud(GameObject* root) {
    Hud hud;
    // In the reference frame, which reaches 540 to each side and 960 up, the button's left edge is
    // at -520 and its top at 954, so it sits in the top left corner.
    GameObject* coin = Child("CoinButton", root, {260, 84}, {-390, 912});
    Themed(*Rounded(*coin, TileLight, 42), TileLight, TileDark);
    coin->AddComponent<Button>();
    // The three parts fit side by side in the 260 width: the icon spans x -116 to -60, the count
    // -53 to 65 and the plus 71 to 121.
    GameObject* icon = Child("Icon", coin, {56, 56}, {-88, 0});
    // The same colour is given twice, so the coin does not change with the theme.
    Themed(*icon->AddComponent<Image>(), Color::FromBytes(242, 182, 50), Color::FromBytes(242, 182, 50));
    icon->GetComponent<Image>()->SetSprite(engine::render::Shapes::Circle(56));
    icon->GetComponent<Image>()->SetRaycastTarget(false);
    hud.coins = AddCounter(*coin, "Count", {118, 70}, {6, 0}, 42);
    GameObject* plus = Child("Plus", coin, {50, 50}, {96, 0});
    AddText(*plus, "+", 46, FontStyle::Bold);
    hud.coinButton = coin->AddComponent<CoinButton>();
    hud.coinButton->plus = plus;
    hud.coinCollector = coin->AddComponent<CoinCollector>();
    // The collector shares the counter that BuildHud returns, and uses the icon rather than the
    // whole button as its pivot.
    hud.coinCollector->counter = hud.coins;
    hud.coinCollector->pivot = &icon->Transform();
    KeepBySide(*coin);
    return hud;
}

}  // namespace

LevelManager* BuildLevelScreen() {
    // The scope lasts until the function returns, so it covers the creation of the objects and the
    // wiring at the end.
    engine::Engine::BuildScope build(engine::Engine::Current());
    GameObject* root = GameObject::Create("LevelScreen");
    auto* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetKeepsReferenceHeight(true);
    root->AddComponent<GraphicRaycaster>();
    // This prefab is registered under a name, while the other level templates are handed over
    // through fields. The name is the key for looking it up, so change it in both places.
    engine::Resources::RegisterPrefab("WordReward", level_templates::WordReward());
    // App is added early but filled in steps: canvas and scaler here, the collectors and the
    // no-ads button once the HUD and booster row exist.
    auto* app = root->AddComponent<App>();
    app->canvas = canvas;
    app->scaler = scaler;
    root->AddComponent<framework::zui::ZUIManager>()->canvases.emplace_back(canvas);

    GameObject* background = GameObject::Create("Background", root);
    background->Transform().Stretch();
    Themed(*background->AddComponent<Image>(), Paper, Night);
    auto* bars = background->AddComponent<ThemedScreenBars>();
    bars->light = Paper;
    bars->dark = Night;

    Text* title = AddText(*Child("Title", root, {900, 110}, {0, 830}), "", 66, FontStyle::Bold);
    GameObject* count = Child("FoundCount", root, {300, 70}, {0, 750});
    Text* countText = AddText(*count, "0/4", 44);
    UIButton* groups = MakeButton("FoundGroups", root, {200, 90}, {410, 830}, "Groups", 36);
    KeepBySide(groups->GetGameObject());

    // Built inactive for LevelManager, which receives it as foundWordTransform. It spans y 545 to
    // 695, just above the board frame's top at 520.
    GameObject* strip = Child("FoundStrip", root, {766.25f, 150}, {0, 620});
    strip->SetActive(false);

    GameObject* frame = Child("BoardFrame", root, {760, 800}, {0, 520});
    // With the pivot on the top edge, y 520 is the frame's top and a change of height moves only
    // the bottom, which starts at -280.
    frame->Transform().SetPivot({0.5f, 1});
    Themed(*Rounded(*frame, Color::FromBytes(239, 235, 224), 32), Color::FromBytes(239, 235, 224),
           Color::FromBytes(31, 33, 43));
    GameObject* tiles = Child("Board", frame, {720, 780}, {0, -15});
    // Anchored and pivoted to the frame's top, so the tiles stay 15 below it whatever the frame's
    // height. At 780 high they end at 795 of the frame's 800, with 20 free on each side.
    tiles->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    tiles->Transform().SetPivot({0.5f, 1});
    auto* board = tiles->AddComponent<Board>();
    GameObject* results = Child("Results", frame, {800, 780}, {0, -10});
    results->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    GameObject* resultArea = Child("ResultParent", results, {800, 780}, {0, 0});
    // The board sits on the tiles' object but is also given the frame around them and the area for
    // results.
    board->_parent = &frame->Transform();
    board->ResultParent = &resultArea->Transform();

    AddText(*Child("MistakesLabel", root, {700, 60}, {0, -420}), "Mistakes remaining", 38);
    GameObject* circles = Child("Mistakes", root, {500, 50}, {0, -480});
    // The layout centres whatever circles are put in the row, 22 apart, so their number is not
    // fixed here.
    auto* row = circles->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(22);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* submit = MakeButton<SubmitButton>("Submit", root, {420, 130}, {0, -620}, "Submit", 52);
    // Off until four tiles are selected.
    submit->background = submit->GetGameObject().GetComponent<ThemedImageColor>();
    // The on pair repeats the colours MakeButton uses, so a ready submit button matches the other
    // buttons.
    submit->onLight = SelectedLight;
    submit->onDark = SelectedDark;
    submit->offLight = Color::FromBytes(201, 198, 207);
    submit->offDark = Color::FromBytes(74, 76, 92);
    auto* submitControl = submit->GetGameObject().GetComponent<Button>();
    // The look is changed through the theme colours, so the button's own transition is off and
    // does not add a tint to them.
    submitControl->SetTransition(Selectable::Transition::None);
    submitControl->SetInteractable(false);
    // MakeButton left the on pair in the theme component. It is replaced with the off pair so the
    // first look agrees with the button not being interactable.
    submit->background->light = submit->offLight;
    submit->background->dark = submit->offDark;

    // The HUD and the booster row must exist before App and the tutorial are wired, since both
    // take pointers from them.
    const Hud hud = BuildHud(root);
    KeepBySide(BuildLevelSettingsButton(root)->GetGameObject());
    app->coinCollector = hud.coinCollector;
    const BoosterRow boosters = BuildBoosterRow(root);
    app->hintCollector = boosters.hint->collector;
    app->passCollector = boosters.pass->collector;
    app->connectCollector = boosters.connect->collector;
    NoAdsButton* noAds = BuildNoAdsButton(root);
    app->noAdsButton = noAds;
    // Shuffle and Solve flank the submit button: it reaches x 210 on each side and they begin at
    // 280. Like the other buttons near a side edge, they go through KeepBySide once they are
    // placed.
    UIButton* shuffle = MakeButton("Shuffle", root, {200, 110}, {-380, -620}, "Shuffle", 36);
    UIButton* solve = MakeButton("TestPass", root, {200, 110}, {380, -620}, "Solve", 36);
    KeepBySide(noAds->GetGameObject());
    KeepBySide(shuffle->GetGameObject());
    KeepBySide(solve->GetGameObject());
    LevelRewardManager* levelRewards = toast_templates::BuildLevelRewardManager(root);
    FoundGroupsPopup* popup = BuildFoundGroupsPopup(root);
    // Above the board, the HUD and the boosters, under the popups.
    TutorialManager* tutorial =
        BuildTutorial(root, {submit, hud.coinButton, boosters.hint, boosters.connect, boosters.pass});
    // One stretched parent keeps the popups together above the level and the tutorial. Results are
    // kept for the few that are wired further down.
    GameObject* popups = GameObject::Create("Popups", root);
    popups->Transform().Stretch();
    BuildConnectionLostPopup(popups);
    LevelSucceedPopup* succeeded = BuildLevelSucceedPopup(popups);
    KeepPlayingPopup* keepPlaying = BuildKeepPlayingPopup(popups);
    BuildQuitLevelPopup(popups);
    BuildLevelFailedPopup(popups);
    BuildHowToPlayPopup(popups);
    BuildSettingsPopup(popups)->UseQuitLevelPopup<QuitLevelPopup>();
    BuildStorePopup(popups);
    BuildPurchaseCompletedPopup(popups);
    BuildChestOpenPopup(popups);
    BuildPickBoxPopup(popups);
    BuildAddBoosterPopup(popups);
    BuildOfferPopup(popups);
    BuildNoAdsPopup(popups);
    // Built last under the popups' parent, so the bubble draws over them.
    ItemsBubbleComponent* bubble = BuildItemsBubble(popups);
    // Above the popups, so icons fly out of the summaries to the HUD.
    BuildCollectableManager(root, &canvas->Transform());
    // A root of its own: when the scene runs alone this checker becomes the run's and outlives it.
    GameObject::Create("ConnectionChecker")->AddComponent<ConnectionChecker>();
    // The end screen comes after the popups and so covers them; the fade follows and covers both.
    GameObject* endOfContent = BuildEndOfContent(root);
    BuildFade(root);

    auto* manager = GameObject::Create("LevelManager", root)->AddComponent<LevelManager>();
    manager->levelText = title;
    // LevelManager receives templates here and makes its own copies from them. WinPanel is asked
    // for twice in this file, once for the found-groups popup and once for the manager.
    manager->wordPrefab = level_templates::Word();
    // The tiles' object is passed, not the frame; the Board component assigned below sits on that
    // same object.
    manager->boardTransform = tiles;
    manager->_submitButton = submit;
    manager->winPanelPrefab = level_templates::WinPanel();
    manager->_board = board;
    manager->foundWordTransform = strip;
    manager->mistakeCirclePrefab = level_templates::MistakeCircle();
    manager->mistakeParent = circles;
    manager->_totalGroupCountText = countText;
    manager->_foundGroupsPopup = popup;
    manager->endOfContentPanel = endOfContent;
    // Despite the field's name, this is the CounterText showing the coins. The CoinCollector
    // component itself goes to App.
    manager->_coinCollector = hud.coins;
    manager->_coinButton = hud.coinButton;
    ConnectLevelPopups(*manager, succeeded, keepPlaying);
    manager->topicPanelPrefab = level_templates::TopicPanel();
    manager->hintPanelPrefab = level_templates::HintPanel();
    manager->_hintButton = boosters.hint;
    manager->_passButton = boosters.pass;
    manager->_magnifierButton = boosters.magnifier;
    manager->_connectionButton = boosters.connect;
    manager->_bubble = bubble;
    manager->_testPassButton = solve;
    manager->toastPrefab = toast_templates::Toast();
    manager->_levelRewardManager = levelRewards;
    // The tutorial is created before the manager to keep its place in the drawing order, so its
    // pointer back can be set only now.
    tutorial->_levelManager = manager;
    // Both handlers capture the manager, so they are attached here, after it exists, rather than
    // where the buttons are made.
    shuffle->Click.Subscribe([manager](UIButton&) { manager->Shuffle(true); }, *manager);
    groups->Click.Subscribe([manager](UIButton&) { manager->OpenFoundWordsGroupPopup(); }, *manager);
    return manager;
}

// Adapts BuildLevelScreen to the signature of a scene builder: the scene argument is unused and
// the returned manager is dropped, as it lives on in the tree.
void BuildMainScene(engine::Scene&) {
    BuildLevelScreen();
}

}  // namespace game

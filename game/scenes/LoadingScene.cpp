/*
 * Builds the object tree of the loading screen in code and wires it to the component that runs it.
 * Small helpers create a child, a text or a rounded image; the logo, bar and waiting-overlay
 * builders use them, and BuildLoadingScene calls those builders in drawing order, since later
 * siblings cover earlier ones. The theme store has to be set before themed components are added.
 * LoadingManager is added last because its fields take the slider, popups, canvas group and texts
 * created before it.
 */
#include "game/scenes/LoadingScene.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/files/Paths.h"
#include "engine/render/HtmlColor.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/DefaultUIComponent.h"
#include "framework/zui/SFXManager.h"
#include "framework/zui/UIElement.h"
#include "framework/zui/UIElementsGroup.h"
#include "framework/zui/ZUIManager.h"
#include "game/audio/GameAudioManager.h"
#include "game/audio/QuadrelleLogoTMP.h"
#include "game/clock/TimerController.h"
#include "game/config/Config.h"
#include "game/events/EventManager.h"
#include "game/offers/OfferManager.h"
#include "game/player/UserManager.h"
#include "game/scenes/GeneralPopups.h"
#include "game/services/ServiceObjects.h"
#include "game/startup/ConnectionChecker.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/FirebaseInitializer.h"
#include "game/startup/Loading.h"
#include "game/startup/LoadingManager.h"
#include "game/theme/ThemeManager.h"
#include "game/theme/ThemedImageColor.h"
#include "game/theme/ThemedScreenBars.h"
#include "game/theme/ThemedTextColor.h"
#include "game/ui/DotAnimation.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using namespace engine::ui;

// Paper and Night, Muted and MutedDark, Track and TrackDark are the light and dark halves of
// themed pairs. Ink and Progress have no partner: the action button and the bar's fill look the
// same in both themes.
constexpr Color Paper = Color::FromBytes(250, 246, 238);
constexpr Color Ink = Color::FromBytes(38, 40, 52);
constexpr Color Muted = Color::FromBytes(118, 116, 126);
constexpr Color Night = Color::FromBytes(22, 24, 34);
constexpr Color MutedDark = Color::FromBytes(160, 162, 176);
constexpr Color TrackDark = Color::FromBytes(52, 56, 72);
constexpr Color Track = Color::FromBytes(228, 221, 208);
constexpr Color Progress = Color::FromBytes(92, 156, 110);
// Above the scenes it fades out over.
constexpr int LoadingSortingOrder = 100;
// Effects that may overlap.
constexpr int SfxVoices = 4;

// Size and position are in the canvas's reference units, with positive y upwards, and the anchors
// keep their defaults. Objects that should fill their parent are created directly and stretched
// instead.
GameObject* Child(const std::string& name, GameObject* parent, engine::Vector2 size,
                  engine::Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(position);
    return object;
}

// Raycasts are off so a label never takes the tap meant for the button under it. No theme
// component is added here, so a text that must change with the theme needs its own, as the caption
// has.
Text* AddText(GameObject& object, const std::string& value, float size, Color color) {
    auto* text = object.AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// The sprite is a square of four radii, which leaves two radii of straight edge between the
// corners for slicing to stretch: radius 36 gives 144 by 144 with 72 in the middle. Raycasts are
// left as they are, so decorative callers turn them off on the returned image.
Image* AddRounded(GameObject& object, Color color, int radius) {
    auto* image = object.AddComponent<Image>();
    image->SetSprite(engine::render::Shapes::RoundedRect(4 * radius, 4 * radius, radius));
    image->SetType(ImageType::Sliced);
    image->SetColor(color);
    return image;
}

// Four tiles in the first colours of the group palette, the game's mark, over the two-line logo.
void BuildLogo(GameObject* root) {
    GameObject* logo = Child("Logo", root, {360, 360}, {0, 380});
    const std::vector<std::string>& palette = Config::GetColors();
    // The index runs row by row: 0 lands at (-90, 90), 1 at (90, 90), 2 at (-90, -90) and 3 at
    // (90, -90). Centres 180 apart with tiles 168 wide leave a gap of 12.
    for (int i = 0; i < 4; ++i) {
        GameObject* tile = Child("Tile" + std::to_string(i), logo, {168, 168},
                                 {i % 2 == 0 ? -90.0f : 90.0f, i < 2 ? 90.0f : -90.0f});
        // The palette must hold at least four entries, because at() throws past the end. An entry
        // that does not parse falls back to the track colour.
        const Color color =
            engine::render::HtmlColor::Parse(palette.at(static_cast<std::size_t>(i))).value_or(Track);
        AddRounded(*tile, color, 36)->SetRaycastTarget(false);
    }
    GameObject* title = Child("Title", root, {1000, 330}, {0, 20});
    auto* logoText = title->AddComponent<QuadrelleLogoTMP>();
    // The two lines stay apart inside the title: this one spans y -20 to 160, the lower one -135
    // to -35.
    GameObject* top = Child("Top", title, {1000, 180}, {0, 70});
    // White, so the logo's gradient shows as it is.
    logoText->topTitle = AddText(*top, "", 130, Color::White());
    GameObject* sub = Child("Sub", title, {1000, 100}, {0, -85});
    logoText->subTitle = AddText(*sub, "", 64, Color::White());
}

Slider* BuildBar(GameObject* root) {
    GameObject* bar = Child("Bar", root, {760, 44}, {0, -520});
    AddRounded(*bar, Track, 22)->SetRaycastTarget(false);
    auto* trackTheme = bar->AddComponent<ThemedImageColor>();
    trackTheme->light = Track;
    trackTheme->dark = TrackDark;
    auto* slider = bar->AddComponent<Slider>();
    // The slider only displays progress. It takes no input, and without a transition the
    // non-interactable state does not tint the bar.
    slider->SetInteractable(false);
    slider->SetTransition(Selectable::Transition::None);
    GameObject* fill = GameObject::Create("Fill", bar);
    // Stretched over the bar first, then given to the slider, which sizes it from the value. Its
    // radius of 22 is half the bar's height of 44, so the ends are half circles.
    fill->Transform().Stretch();
    AddRounded(*fill, Progress, 22)->SetRaycastTarget(false);
    slider->SetFillRect(&fill->Transform());
    slider->SetValue(0);
    return slider;
}

// The waiting overlay: a dimmer with "Loading" and its dots, shown and hidden as one group. It
// lives on with the loading root, so it has a canvas of its own that ignores the root's fade and
// sorts above every scene's popups.
void BuildWaitingOverlay(GameObject* root) {
    GameObject* overlay = GameObject::Create("Loading", root);
    overlay->Transform().Stretch();
    auto* loading = overlay->AddComponent<Loading>();
    loading->SetSortingOrder(Loading::SortingOrder);
    loading->GetCanvasGroup().SetIgnoreParentGroups(true);
    GameObject* groupObject = GameObject::Create("Group", overlay);
    groupObject->Transform().Stretch();
    auto* group = groupObject->AddComponent<framework::zui::UIElementsGroup>();
    // Both the group and its single animated element start out as not visible, so the two agree
    // before the first show.
    group->visible = false;
    GameObject* dimmer = GameObject::Create("Dimmer", groupObject);
    dimmer->Transform().Stretch();
    dimmer->AddComponent<Image>()->SetColor({0, 0, 0, 0.55f});
    auto* fade = dimmer->AddComponent<framework::zui::UIElement>();
    // The dimmer fades in place: movement is off and opacity on, a quarter of a second each way.
    // The text is the dimmer's child, so this one element is enough for the group.
    fade->movementSection.useSection = false;
    fade->opacitySection.useSection = true;
    fade->opacitySection.hideType = framework::zui::MotionType::Linear;
    fade->hidingDuration = 0.25f;
    fade->showingDuration = 0.25f;
    fade->visible = false;
    // As wide as "Loading..." and left-aligned: centred on the screen, still as the dots come and go.
    GameObject* textObject = Child("Text", dimmer, {340, 120}, {0, 0});
    Text* text = AddText(*textObject, "Loading", 64, Paper);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetWrapping(false);
    auto* dots = textObject->AddComponent<DotAnimation>();
    // The dots and the Loading component hold the same Text, so a change made through one is seen
    // by the other.
    dots->title = text;
    group->animatedElements = {fade};
    loading->text = text;
    loading->group = group;
    loading->dotAnimation = dots;
}

}  // namespace

// The scene argument is unused: objects become part of the scene by being created, and those
// without a parent are roots.
void BuildLoadingScene(engine::Scene&) {
    // Before anything themed is built: the choice lives in the device store.
    ThemeManager::UseStore(DeviceStore::Shared());
    GameObject* root = GameObject::Create("LoadingScreen");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(LoadingSortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetKeepsReferenceHeight(true);
    root->AddComponent<GraphicRaycaster>();
    // LoadingManager receives this group to fade the whole screen. The popups and the waiting
    // overlay below it opt out with SetIgnoreParentGroups.
    auto* group = root->AddComponent<CanvasGroup>();

    // Created first so that its later siblings draw over it. The same colour pair goes to the
    // image and to the screen bars, so keep the two in step.
    GameObject* background = GameObject::Create("Background", root);
    background->Transform().Stretch();
    background->AddComponent<Image>()->SetColor(Paper);
    auto* backgroundTheme = background->AddComponent<ThemedImageColor>();
    backgroundTheme->light = Paper;
    backgroundTheme->dark = Night;
    auto* bars = background->AddComponent<ThemedScreenBars>();
    bars->light = Paper;
    bars->dark = Night;

    BuildLogo(root);
    Slider* slider = BuildBar(root);

    // Bar, caption and button stack without touching: the bar ends at y -542, the caption spans
    // -560 to -680 and the button -715 to -845.
    GameObject* caption = Child("Caption", root, {960, 120}, {0, -620});
    Text* loadingText = AddText(*caption, "", 46, Muted);
    loadingText->SetWrapping(true);
    auto* captionTheme = caption->AddComponent<ThemedTextColor>();
    captionTheme->light = Muted;
    captionTheme->dark = MutedDark;

    GameObject* action = Child("Action", root, {420, 130}, {0, -780});
    // Unlike the other rounded images here, this one keeps its raycasts, because the button takes
    // its taps through it.
    AddRounded(*action, Ink, 40);
    auto* actionButton = action->AddComponent<Button>();
    GameObject* actionLabelObject = GameObject::Create("Label", action);
    actionLabelObject->Transform().Stretch();
    Text* actionLabel = AddText(*actionLabelObject, "", 56, Paper);
    actionLabel->SetStyle(FontStyle::Bold);
    // Switched off once its children are in place; LoadingManager holds the button and label to
    // bring it up with.
    action->SetActive(false);

    GameObject* popupsObject = GameObject::Create("Popups", root);
    popupsObject->Transform().Stretch();
    auto* popups = popupsObject->AddComponent<framework::DefaultUIComponent>();
    // The container starts transparent and is handed to LoadingManager.
    popups->SetAlpha(0);
    // Not faded with the loading screen: the popups stay usable over the scenes that follow.
    popups->GetCanvasGroup().SetIgnoreParentGroups(true);
    auto* zui = GameObject::Create("ZUIManager", root)->AddComponent<framework::zui::ZUIManager>();
    // The popups sit under this canvas, so the manager has to know it.
    zui->canvases.emplace_back(canvas);
    BuildConnectionLostPopup(popupsObject);
    BuildUpdatePopup(popupsObject);

    BuildWaitingOverlay(root);

    // The run's audio and look: kept with the root across every scene.
    auto* audio = GameObject::Create("GameAudioManager", root)->AddComponent<GameAudioManager>();
    audio->LoadSounds(engine::Paths::StreamingAssetsPath() / "sounds");
    GameObject* sfx = GameObject::Create("SFXManager", root);
    auto* sfxManager = sfx->AddComponent<framework::zui::SFXManager>();
    // One source per voice, each on its own object, Voice0 to Voice3. The manager uses what is in
    // its list, so a source must be added there too.
    for (int i = 0; i < SfxVoices; ++i) {
        auto* source =
            GameObject::Create("Voice" + std::to_string(i), sfx)->AddComponent<engine::audio::AudioSource>();
        sfxManager->sources.emplace_back(source);
    }
    // This component relies on the store set at the top of the function, so that call has to stay
    // ahead of it.
    GameObject::Create("ThemeManager", root)->AddComponent<ThemeManager>();

    GameObject::Create("ConnectionChecker", root)->AddComponent<ConnectionChecker>();
    GameObject::Create("FirebaseInitializer", root)->AddComponent<FirebaseInitializer>();
    GameObject::Create("UserManager", root)->AddComponent<UserManager>();
    GameObject::Create("EventManager", root)->AddComponent<EventManager>();
    GameObject::Create("OfferManager", root)->AddComponent<OfferManager>();
    ServiceObjects::Build(root);
    // Created without a parent, unlike the managers above, so its lifetime is not tied to the
    // loading root.
    GameObject::Create("TimerController")->AddComponent<TimerController>();

    auto* manager = GameObject::Create("LoadingManager", root)->AddComponent<LoadingManager>();
    // The fields are filled after AddComponent returns, so LoadingManager cannot read them while
    // it is being added.
    manager->slider = slider;
    manager->popups = popups;
    manager->canvasGroup = group;
    manager->loadingText = loadingText;
    manager->actionButton = actionButton;
    manager->actionLabel = actionLabel;
}

}  // namespace game

/*
 * Builds the row of four booster buttons and wires each one's parts into its component. MakePlace
 * makes what they share: the place, the icon group and the padlock. From there three buttons go
 * through MakeCounted, which adds a stock badge and a free label, while the magnifier gets a
 * points bar, sparkles, a ready badge and a hint bubble. Both kinds end up with a collector, so
 * stock and points arrive by the same route. Icons load on their own, and the row is returned
 * without waiting for them.
 */
#include "game/scenes/BoosterRow.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tasks/Forget.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleEmitter.h"
#include "framework/ui/AnimatedValue.h"
#include "framework/ui/CounterText.h"
#include "framework/zui/UIElement.h"
#include "game/boosters/BoosterButton.h"
#include "game/boosters/MagnifierBoosterButton.h"
#include "game/collectors/DefaultCollector.h"
#include "game/icons/IconVisualDataManager.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/TableIcon.h"

namespace game {
namespace {

using dialog::Child;
using dialog::Label;
using dialog::Pair;
using dialog::Themed;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Pair PlaceColor{Color::FromBytes(233, 228, 212), Color::FromBytes(46, 49, 64)};
constexpr Pair NameColor{Color::FromBytes(38, 40, 47), Color::FromBytes(232, 230, 223)};
constexpr Pair LockColor{Color::FromBytes(108, 106, 118), Color::FromBytes(168, 170, 184)};
constexpr Pair BadgeColor{Color::FromBytes(226, 76, 84), Color::FromBytes(236, 92, 100)};
constexpr Pair FreeColor{Color::FromBytes(76, 175, 96), Color::FromBytes(86, 190, 108)};
constexpr Pair WhiteColor{Color::FromBytes(255, 255, 255), Color::FromBytes(255, 255, 255)};
constexpr Pair TrackColor{Color::FromBytes(214, 207, 190), Color::FromBytes(30, 32, 44)};
constexpr Pair BarColor{Color::FromBytes(78, 146, 226), Color::FromBytes(96, 164, 240)};
constexpr Pair BubbleColor{Color::FromBytes(38, 40, 52), Color::FromBytes(238, 236, 230)};
constexpr Pair BubbleInkColor{Color::FromBytes(255, 255, 255), Color::FromBytes(38, 40, 52)};
constexpr Color StandIn = Color::FromBytes(150, 146, 160);

constexpr Vector2 PlaceSize{190, 150};
// Measured from centre to centre: places 190 wide at a step of 220 leave 30 between neighbours.
constexpr float PlaceGap = 220;

// A drawn stand-in until the icon table answers; a missing icon leaves the stand-in.
engine::ui::Image* Icon(GameObject& object, const std::string& name) { return TableIcon(object, name, StandIn); }

engine::Task<> ShowShine(engine::Ref<engine::ui::UiParticleEmitter> emitter) {
    engine::Task<std::shared_ptr<engine::render::Sprite>> load = IconVisualDataManager::GetIcon("shine");
    std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(load);
    // The emitter may have been destroyed during the wait, so it is checked only now. Without a
    // sprite the emitter stays as it was.
    if (emitter && sprite) emitter->SetSprite(std::move(sprite));
}

// What a caller needs back from MakePlace to hang its own parts on: the whole place, and the icon
// group inside it.
struct Place {
    GameObject* object = nullptr;
    GameObject* icon = nullptr;
};

// The rounded place, the button behind it, the icon group (picture and name) and the padlock
// with its unlock text; T goes on last, so its references are set on a finished object.
template <typename T>
T* MakePlace(GameObject* row, int index, const std::string& name, const std::string& iconName, Place& place) {
    // Centres the four places around the middle of the row: indexes 0 to 3 give x of -330, -110,
    // 110 and 330.
    place.object = Child(name + "Button", row, PlaceSize, {-1.5f * PlaceGap + PlaceGap * index, 0});
    Themed(*place.object, PlaceColor, 30);
    place.object->AddComponent<engine::ui::Button>();

    // The group is as large as the place and centred on it, so offsets mean the same in either.
    // Whatever goes in here is shown and hidden together with the picture and name.
    place.icon = Child("Icon", place.object, PlaceSize, {0, 0});
    Icon(*Child("Picture", place.icon, {76, 76}, {0, 24}), iconName);
    Label(*Child("Name", place.icon, {180, 36}, {0, -36}), name, 28, NameColor)
        ->SetStyle(engine::ui::FontStyle::Bold);

    // The padlock and unlock text are siblings of the icon group, not children, so they can stay
    // visible while the group is hidden.
    GameObject* lock = Child("Lock", place.object, {64, 64}, {0, 22});
    Icon(*lock, "padlock");
    GameObject* unlock = Child("UnlockLevel", place.object, {180, 44}, {0, -42});
    engine::ui::Text* unlockText = Label(*unlock, "", 30, LockColor);
    unlockText->SetStyle(engine::ui::FontStyle::Bold);

    auto* button = place.object->AddComponent<T>();
    button->icon = place.icon;
    button->lockIcon = lock;
    button->unlockTextLevel = unlockText;
    return button;
}

// The stock in a round badge at the top-right corner, and the free label in its place.
void AddStock(BoosterButton& button, GameObject* place) {
    GameObject* badge = Child("Count", place, {64, 52}, {74, 58});
    Themed(*badge, BadgeColor, 24);
    GameObject* number = Child("Value", badge, {64, 52}, {0, 0});
    Label(*number, "0", 32, WhiteColor)->SetStyle(engine::ui::FontStyle::Bold);
    // The number has its own object inside the badge, so the components that animate and write it
    // are kept apart from the badge's background.
    number->AddComponent<framework::AnimatedValue>();
    auto* counter = number->AddComponent<framework::CounterText>();
    auto* collector = badge->AddComponent<DefaultCollector>();
    collector->counter = counter;
    // The collector is anchored to the badge, while the counter it feeds sits on the number
    // inside.
    collector->pivot = &badge->Transform();

    GameObject* free = Child("Free", place, {104, 46}, {56, 60});
    Themed(*free, FreeColor, 22);
    Label(*Child("Label", free, {104, 46}, {0, 0}), "FREE", 28, WhiteColor)
        ->SetStyle(engine::ui::FontStyle::Bold);

    // This takes the badge object, not the text in it, so hiding the amount removes the red
    // background as well.
    button.boosterAmountText = badge;
    button.boosterFreeText = free;
    button.collector = collector;
}

BoosterButton* MakeCounted(GameObject* row, int index, ConsumerType type, const std::string& name,
                           const std::string& iconName) {
    Place place;
    auto* button = MakePlace<BoosterButton>(row, index, name, iconName, place);
    button->type = type;
    AddStock(*button, place.object);
    return button;
}

// The template is a function that fills an empty root, so no flying magnifier stands in the scene
// until one is made from it.
engine::Prefab FlyingMagnifier() {
    return engine::Prefab("FlyingMagnifier", [](GameObject& root) {
        root.Transform().SetSizeDelta({96, 96});
        Icon(root, "magnifier");
    });
}

MagnifierBoosterButton* MakeMagnifier(GameObject* row, int index) {
    Place place;
    auto* button = MakePlace<MagnifierBoosterButton>(row, index, "Magnifier", "magnifier", place);
    button->type = ConsumerType::Magnifier;

    // Sparkles over the place and under the icon.
    GameObject* shineObject = Child("Shine", place.object, {120, 120}, {0, 24});
    // Siblings draw in order, and the icon group was added earlier. Index 0 puts the sparkles
    // before it, so they don't cover the picture.
    shineObject->SetSiblingIndex(0);
    auto* shine = shineObject->AddComponent<engine::ui::UiParticleEmitter>();
    shine->settings.loop = true;
    // With lifetimes of 0.7 to 1.1 seconds, 8 a second keeps roughly six to nine sparkles alive at
    // once.
    shine->settings.rate = 8;
    shine->settings.lifetimeMin = 0.7f;
    shine->settings.lifetimeMax = 1.1f;
    shine->settings.speedMin = 50;
    shine->settings.speedMax = 90;
    shine->settings.spread = 180;
    shine->settings.startSize = 30;
    shine->settings.endSize = 6;
    shine->settings.startColor = Color::FromBytes(255, 204, 72);
    // The last component is alpha: sparkles fade to nothing as they shrink from 30 to 6, so none
    // vanishes abruptly.
    shine->settings.endColor = Color{1, 0.85f, 0.4f, 0};
    shine->SetRaycastTarget(false);
    // The sprite load runs on its own while building continues. Binding it to the shine object
    // ties the task to that object's life.
    engine::Forget(ShowShine(shine).BindTo(*shineObject), "magnifier shine");
    button->shine = shine;

    // The points bar along the bottom of the icon group, so it hides with the icon while locked.
    GameObject* track = Child("LoadTrack", place.icon, {150, 14}, {0, -62});
    Themed(*track, TrackColor, 7);
    GameObject* fill = Child("LoadBar", track, {150, 14}, {0, 0});
    engine::ui::Image* bar = Themed(*fill, BarColor, 7);
    // A filled image shows a share of its width instead of being resized: an amount of 0.5 would
    // draw 75 of the 150 units. It starts empty.
    bar->SetType(engine::ui::ImageType::Filled);
    bar->SetFillMethod(engine::ui::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    bar->SetFillAmount(0);
    button->loadBar = bar;
    // The controller hands the points to a collector like every stock; the bar shows them.
    auto* points = track->AddComponent<DefaultCollector>();
    // Unlike the stock collectors, this one gets no counter, as there is no number to write.
    points->pivot = &track->Transform();
    button->collector = points;

    GameObject* ready = Child("Ready", place.object, {56, 56}, {72, 56});
    Icon(*ready, "rewardedvideos");
    // Hidden from the start, because the badge stands for a state that the button has to switch
    // on.
    ready->SetActive(false);
    button->rewardedReadyIcon = ready;

    // The bubble above the button; it starts hidden and fades and grows in when asked.
    GameObject* bubble = Child("Info", place.object, {360, 110}, {0, 150});
    Themed(*bubble, BubbleColor, 26)->SetRaycastTarget(false);
    Label(*Child("Text", bubble, {330, 100}, {0, 0}), "Win levels to fill the magnifier", 30, BubbleInkColor);
    auto* fader = bubble->AddComponent<engine::ui::CanvasGroup>();
    // The bubble rises above its own place, so neither its image nor its group may catch taps
    // meant for what lies beneath.
    fader->SetBlocksRaycasts(false);
    auto* element = bubble->AddComponent<framework::zui::UIElement>();
    element->targetFader = fader;
    element->menuDependent = false;
    element->visible = false;
    element->movementSection.useSection = false;
    element->opacitySection.useSection = true;
    element->scaleSection.useSection = true;
    // The scale animation works between this and full size, so the bubble of 360 by 110 begins at
    // 216 by 66.
    element->scaleSection.wantedVectorValue = {0.6f, 0.6f, 1};
    element->showingDuration = 0.25f;
    element->hidingDuration = 0.2f;
    button->infoText = element;

    button->magnifierPrefab = FlyingMagnifier();
    return button;
}

}  // namespace

BoosterRow BuildBoosterRow(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    // The row is four steps wide, 880. The outer places reach 425 to either side of the centre,
    // within the row's half width of 440.
    GameObject* row = Child("Boosters", parent, {4 * PlaceGap, PlaceSize.y}, {0, -800});
    BoosterRow built;
    // The index alone decides the column. Reordering these calls changes drawing order but not
    // position, and a repeated index would put two buttons on one spot.
    built.hint = MakeCounted(row, 0, ConsumerType::Hint, "Hint", "hint");
    built.pass = MakeCounted(row, 1, ConsumerType::Pass, "Skip", "skip");
    built.magnifier = MakeMagnifier(row, 2);
    built.connect = MakeCounted(row, 3, ConsumerType::Connect, "Link", "link");
    return built;
}

}  // namespace game

/*
 * Defines how rewards look, both as views with an amount and as icons that fly, and sets up the
 * manager that spawns the flying ones. Template functions build the shared shapes, with the
 * component type as their parameter, and RegisterRewardTemplates binds each to a name and size in
 * the engine's resources. RewardCollectablePools loads the flying icons back by name, and
 * BuildCollectableManager gives those pools to a scene's manager, so registration has to come
 * first.
 */
#include "game/scenes/RewardTemplates.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "framework/pooling/PoolManager.h"
#include "framework/text/TextMeshProAdapter.h"
#include "game/collectables/CollectableManager.h"
#include "game/collectables/CollectableService.h"
#include "game/collectables/PuzzleRewardCollectable.h"
#include "game/collectables/RewardCollectable.h"
#include "game/rewards/LosingRewardItem.h"
#include "game/rewards/PuzzleRewardComponent.h"
#include "game/rewards/RewardComponent.h"
#include "game/rewards/SingleRewardComponent.h"
#include "game/theme/ThemedTextColor.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float CollectableSize = 96;
constexpr float BoosterCollectableSize = 112;
// Canvas units: the icons burst a hand's width around where they were earned.
constexpr float PopOutRadius = 120;
constexpr Vector2 ViewSize{240, 280};
constexpr Vector2 LosingItemSize{320, 90};
constexpr float ViewIconSize = 170;
// Store rows show their rewards smaller, boosters a little smaller still.
constexpr Vector2 StoreViewSize{130, 170};
constexpr float StoreIconSize = 100;
constexpr float BoosterStoreIconSize = 88;

// The icon starts with a circle as wide as its box, so there is something to draw before another
// sprite is set. Keeping the aspect lets a sprite that is not square fit inside without
// stretching, and with raycasts off the picture does not take touches.
engine::ui::Image* Picture(GameObject& parent, Vector2 size, Vector2 position = {}) {
    GameObject* object = GameObject::Create("Icon", &parent);
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(position);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(engine::render::Shapes::Circle(static_cast<int>(size.x)));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// Root and icon share one square size. T must have the fields icon, circleDistance and duration.
template <class T>
void BuildCollectable(GameObject& root, float size) {
    root.Transform().SetSizeDelta({size, size});
    engine::ui::Image* icon = Picture(root, {size, size});
    auto* collectable = root.AddComponent<T>();
    collectable->icon = icon;
    collectable->circleDistance = PopOutRadius;
    collectable->duration = 0.5f;
    // Decided at compile time, so a type without a fitter field still compiles. FitInParent keeps
    // a puzzle picture of any shape within the square root.
    if constexpr (std::is_same_v<T, PuzzleRewardCollectable>) {
        auto* fitter = icon->GetGameObject().AddComponent<engine::ui::AspectRatioFitter>();
        fitter->SetMode(engine::ui::AspectRatioFitter::AspectMode::FitInParent);
        collectable->fitter = fitter;
    }
}

// The themed amount text of a reward view, through the adapter the views write to.
framework::TextMeshProAdapter* AmountLabel(GameObject& root, Vector2 size, Vector2 position, float fontSize,
                                           engine::ui::TextAnchor alignment) {
    GameObject* label = GameObject::Create("Amount", &root);
    label->Transform().SetSizeDelta(size);
    label->Transform().SetAnchoredPosition(position);
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    // The text gets no colour of its own here: the themed component carries a dark ink for the
    // light look and a pale one for the dark look.
    auto* themed = label->AddComponent<ThemedTextColor>();
    themed->light = engine::Color::FromBytes(38, 40, 52);
    themed->dark = engine::Color::FromBytes(238, 236, 230);
    auto* adapter = label->AddComponent<framework::TextMeshProAdapter>();
    adapter->SetTarget(text);
    return adapter;
}

// An icon over its amount, as the summary and chest popups list rewards.
template <class T>
void BuildView(GameObject& root, Vector2 size = ViewSize, float iconSize = ViewIconSize,
               float fontSize = 56) {
    root.Transform().SetSizeDelta(size);
    // Ten units stay free above the icon. At the default sizes its centre is 140 - 85 - 10 = 45,
    // so it covers -40 to 130.
    engine::ui::Image* icon = Picture(root, {iconSize, iconSize}, {0, size.y / 2 - iconSize / 2 - 10});
    // The label's box is 24 higher than its font size and rests on the lower edge. A font of 56
    // gives a box of 80 centred at -100, which ends at -60, 20 below the default icon.
    auto* adapter = AmountLabel(root, {size.x, fontSize + 24}, {0, -size.y / 2 + (fontSize + 24) / 2},
                                fontSize, engine::ui::TextAnchor::MiddleCenter);
    auto* view = root.AddComponent<T>();
    view->icon = icon;
    view->text = adapter;
    if constexpr (std::is_same_v<T, PuzzleRewardComponent>) {
        auto* fitter = icon->GetGameObject().AddComponent<engine::ui::AspectRatioFitter>();
        fitter->SetMode(engine::ui::AspectRatioFitter::AspectMode::FitInParent);
        view->fitter = fitter;
    }
}

// A small icon beside its amount, on one line: what leaving a level loses, and what the events
// gained in a won level, which sits on a short row of the level-succeeded popup.
template <class T>
void BuildIconBesideAmount(GameObject& root) {
    // The row takes the width of its icon and amount, so a lone row stands centred in its popup.
    root.Transform().SetSizeDelta(LosingItemSize);
    auto* row = root.AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->SetSpacing(12);
    row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    // The row sets its children's widths but not their heights, which stay at the 90 given to icon
    // and label.
    row->SetChildControlSize(true, false);
    row->SetChildForceExpand(false, false);
    // Replaces the starting width of 320 with what the row prefers: an amount 60 wide gives 90 +
    // 12 + 60 = 162. The height is left at 90.
    root.AddComponent<engine::ui::ContentSizeFitter>()->SetHorizontalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    engine::ui::Image* icon = Picture(root, {LosingItemSize.y, LosingItemSize.y});
    // Because the row controls widths, the icon has to state the one it wants. Asking for 90 keeps
    // its box square whatever sprite it shows.
    icon->GetGameObject().AddComponent<engine::ui::LayoutElement>()->SetPreferredSize(LosingItemSize.y,
                                                                                     LosingItemSize.y);
    auto* adapter = AmountLabel(root, {LosingItemSize.x - LosingItemSize.y, LosingItemSize.y}, {}, 44,
                                engine::ui::TextAnchor::MiddleLeft);
    auto* item = root.AddComponent<T>();
    item->icon = icon;
    item->text = adapter;
}

void Register(const std::string& name, engine::Prefab::Builder builder) {
    engine::Resources::RegisterPrefab(name, engine::Prefab(name, std::move(builder)));
}

}  // namespace

// "StoreRewardComponent", "MissionReward" and "MissionChest" are built alike but registered
// separately, so one can change its size without touching the others.
void RegisterRewardTemplates() {
    Register("RewardCollectable",
             [](GameObject& root) { BuildCollectable<RewardCollectable>(root, CollectableSize); });
    Register("BoosterRewardCollectable",
             [](GameObject& root) { BuildCollectable<RewardCollectable>(root, BoosterCollectableSize); });
    Register("PuzzleRewardCollectable",
             [](GameObject& root) { BuildCollectable<PuzzleRewardCollectable>(root, CollectableSize); });
    Register("ShopRewardComponent", [](GameObject& root) { BuildView<RewardComponent>(root); });
    // BuildIconBesideAmount takes only the root, so it can be passed directly. BuildView has
    // default arguments, which a function pointer does not carry, hence the lambdas around it.
    Register("LevelEndReward", BuildIconBesideAmount<RewardComponent>);
    Register("LosingRewardItem", BuildIconBesideAmount<LosingRewardItem>);
    Register("PuzzleRewardComponent", [](GameObject& root) { BuildView<PuzzleRewardComponent>(root); });
    Register("SingleRewardComponent", [](GameObject& root) { BuildView<SingleRewardComponent>(root); });
    Register("StoreRewardComponent",
             [](GameObject& root) { BuildView<RewardComponent>(root, StoreViewSize, StoreIconSize, 40); });
    // The offers' reward views, in their contents' rows and grids.
    Register("MissionReward",
             [](GameObject& root) { BuildView<RewardComponent>(root, StoreViewSize, StoreIconSize, 40); });
    Register("BoosterStoreRewardComponent", [](GameObject& root) {
        BuildView<RewardComponent>(root, StoreViewSize, BoosterStoreIconSize, 40);
    });
    // A chest in an offer or mission row: its picture over its count, at the store rows' size.
    Register("MissionChest",
             [](GameObject& root) { BuildView<RewardComponent>(root, StoreViewSize, StoreIconSize, 40); });
}

// The amounts count icons: 15 covers three rewards of five icons each, and the puzzle pool's 5
// covers one.
std::vector<framework::PooledItemData> RewardCollectablePools() {
    std::vector<framework::PooledItemData> pools;
    // Five icons a reward, a few rewards at once.
    for (const auto& [name, amount] :
         {std::pair{"RewardCollectable", 15}, std::pair{"BoosterRewardCollectable", 15},
          std::pair{"PuzzleRewardCollectable", 5}}) {
        const engine::Prefab* prefab = engine::Resources::LoadPrefab(name);
        // A name without a registered prefab is passed over silently, so calling this too early
        // gives fewer pools, or none, rather than an error.
        if (!prefab) continue;
        pools.push_back({name, amount, *prefab, true, false});
    }
    return pools;
}

// The order matters: the pools have their items before the manager joins them on the object, and
// the canvas is set before Initialize hands the manager to the service, so code reaching it
// through the service finds both in place.
CollectableManager* BuildCollectableManager(GameObject* parent, engine::RectTransform* canvas) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    GameObject* object = GameObject::Create("CollectableManager", parent);
    auto* pools = object->AddComponent<framework::PoolManager>();
    pools->SetItems(RewardCollectablePools());
    auto* manager = object->AddComponent<CollectableManager>();
    manager->canvas = canvas;
    CollectableService::Initialize(manager);
    return manager;
}

}  // namespace game

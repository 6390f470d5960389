/*
 * Builds the prefabs for two pieces of level UI, and one live layer that uses the second of them.
 * Each prefab's builder lays out child objects under the root, then adds the game component last
 * and hands it pointers to the parts it works with. The reward label travels through a pool list
 * into a PoolManager, which sits on the same object as the LevelRewardManager. Prefab, pool entry
 * and manager agree on one name, LevelRewardManager::RewardTemplate.
 */
#include "game/scenes/TableIcon.h"
#include "game/scenes/ToastTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/pooling/PoolManager.h"
#include "game/level/LevelRewardComponent.h"
#include "game/level/LevelRewardManager.h"
#include "game/level/ShowWrongAnswer.h"
#include "game/scenes/DialogParts.h"
#include "game/ui/UIButton.h"

namespace game::toast_templates {
namespace {

using engine::Color;
using engine::GameObject;
using namespace dialog;

constexpr Color CoinColor = Color::FromBytes(242, 182, 50);
constexpr Pair ToastColor{Color::FromBytes(255, 255, 255), Color::FromBytes(48, 52, 70)};

// A gold disc until the icon table answers; a missing icon leaves the disc.
engine::ui::Image* CoinIcon(GameObject& object) { return TableIcon(object, "coin", CoinColor); }

}  // namespace

engine::Prefab Toast() {
    return engine::Prefab("ShowWrongAnswer", [](GameObject& root) {
        root.Transform().SetSizeDelta({760, 140});
        root.Transform().SetAnchoredPosition({0, 620});
        // The face takes taps itself, so a tap beside the button stops at the toast and does not
        // reach what lies under it.
        Themed(root, ToastColor, 40)->SetRaycastTarget(true);
        engine::ui::Text* text = Label(*Child("Text", &root, {400, 120}, {-160, 0}), "One away...", 54,
                                       InkColor, engine::ui::TextAnchor::MiddleLeft);
        text->SetStyle(engine::ui::FontStyle::Bold);

        // Button and text share the 760 width: the text spans -360 to 40 and the button 110 to
        // 360, leaving 20 at either end.
        UIButton* reveal = Button(&root, "Reveal", "", MainButtonColor, MainLabelColor, {250, 100}, {235, 0});
        CoinIcon(*Child("Coin", &reveal->GetGameObject(), {60, 60}, {-70, 0}));
        engine::ui::Text* price =
            Label(*Child("Price", &reveal->GetGameObject(), {130, 90}, {35, 0}), "", 50, MainLabelColor);
        price->SetStyle(engine::ui::FontStyle::Bold);

        auto* toast = root.AddComponent<ShowWrongAnswer>();
        toast->_showButton = reveal;
        toast->_wrongWordPrice = price;
    });
}

engine::Prefab RewardLabel() {
    return engine::Prefab(LevelRewardManager::RewardTemplate, [](GameObject& root) {
        root.Transform().SetSizeDelta({150, 80});
        GameObject* icon = Child("Icon", &root, {70, 70}, {-38, 0});
        auto* image = icon->AddComponent<engine::ui::Image>();
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        engine::ui::Text* amount = Label(*Child("Amount", &root, {80, 70}, {40, 0}), "", 46, InkColor,
                                         engine::ui::TextAnchor::MiddleLeft);
        amount->SetStyle(engine::ui::FontStyle::Bold);
        // Without wrapping, a long amount stays on one line instead of breaking inside the 80 wide
        // box.
        amount->SetWrapping(false);
        auto* label = root.AddComponent<LevelRewardComponent>();
        label->_icon = image;
        label->_text = amount;
    });
}

std::vector<framework::PooledItemData> RewardLabelPools() {
    // A few ready; the pool grows when a group carries more.
    return {{LevelRewardManager::RewardTemplate, 2, RewardLabel(), true, false}};
}

LevelRewardManager* BuildLevelRewardManager(GameObject* parent) {
    // The scope lasts until the return, so the object and its components are all made inside it.
    engine::Engine::BuildScope build(engine::Engine::Current());
    GameObject* object = GameObject::Create("LevelRewards", parent);
    object->Transform().Stretch();
    auto* pools = object->AddComponent<framework::PoolManager>();
    // The pool has its items before the manager is added beside it.
    pools->SetItems(RewardLabelPools());
    auto* manager = object->AddComponent<LevelRewardManager>();
    manager->_canvas = object;
    return manager;
}

}  // namespace game::toast_templates

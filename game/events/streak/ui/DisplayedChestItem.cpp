/*
 * Fills the chest view in two steps: Init resets the bubble, wires the tap and builds the reward
 * rows at once, then waits for the chest's picture and sets it last. The contents can therefore be
 * opened before the picture arrives. Init may be called again for another chest, since it first
 * drops the old tap handler and rows.
 */
#include "game/events/streak/ui/DisplayedChestItem.h"

#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/DestroyToken.h"
#include "framework/core/Debugger.h"
#include "game/chests/BaseChestReward.h"
#include "game/rewards/RewardComponent.h"

namespace game {

engine::Task<> DisplayedChestItem::Init(std::shared_ptr<BaseChestReward> chest) {
    _chest = chest;
    SetBubble(false);
    // Drops the previous subscription before a new one is made; otherwise, after a second Init,
    // one tap would toggle the bubble twice and leave it unchanged.
    Close();
    if (chestButton) _click = chestButton->Click.Subscribe([this](UIButton&) { OnChestClicked(); }, *this);
    CreateRewardsForDisplay(chest);
    if (!chest) co_return;
    std::shared_ptr<engine::render::Sprite> sprite;
    try {
        engine::Task<std::shared_ptr<engine::render::Sprite>> icon = chest->GetIcon(engine::DestroyToken(*this));
        sprite = co_await std::move(icon);
    } catch (const engine::OperationCanceled&) {
        // Cancellation ends Init here, so a destroyed view never reaches the image below.
        throw;
    } catch (const std::exception& error) {
        // A chest without its picture still shows its contents and is still granted.
        framework::Debugger::LogWarning(std::string("DisplayedChestItem: no chest picture (") + error.what() + ")");
    }
    if (chestImage && sprite) chestImage->SetSprite(std::move(sprite));
}

void DisplayedChestItem::CreateRewardsForDisplay(const std::shared_ptr<BaseChestReward>& chest) {
    engine::RectTransform* rect = displayedRewardsRect.Get();
    if (!rect) return;
    engine::GameObject& holder = rect->GetGameObject();
    // Children are gathered first because destroying one while walking the holder by index would
    // shift the rest.
    std::vector<engine::GameObject*> old;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) old.push_back(holder.Child(i));
    for (engine::GameObject* child : old) engine::DestroyImmediate(child);
    if (!chest) return;
    const engine::Prefab* row = engine::Resources::LoadPrefab(rewardRowTemplate);
    if (!row) {
        framework::Debugger::LogWarning("DisplayedChestItem: no reward row template \"" + rewardRowTemplate + "\"");
        return;
    }
    for (const std::shared_ptr<Reward>& reward : chest->GetRewards()) {
        if (!reward) continue;
        engine::GameObject* made = engine::Instantiate(*row, &holder);
        if (auto* view = made->GetComponent<RewardComponent>()) view->Initialize(reward);
        made->SetActive(true);
    }
}

void DisplayedChestItem::OnChestClicked() { SetBubble(!_rewardsVisible); }

void DisplayedChestItem::SetBubble(bool visible) {
    _rewardsVisible = visible;
    if (rewards) rewards->SetActive(visible);
}

// Stops taps only: the bubble stays as it is, and the next Init subscribes again.
void DisplayedChestItem::Close() {
    if (chestButton && _click) chestButton->Click.Unsubscribe(_click);
    _click = 0;
}

void DisplayedChestItem::OnDestroy() {
    Close();
    BaseUIComponent::OnDestroy();
}

}  // namespace game

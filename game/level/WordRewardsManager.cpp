/*
 * Keeps the rewards of one tile, builds small views for those that can be shown and grants them
 * all on Execute. InsertRewards stores the rewards before CreateView makes their views, and each
 * icon is then loaded asynchronously. Destroying the component cancels the loads still under way.
 */
#include "game/level/WordRewardsManager.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/tasks/Forget.h"
#include "framework/extensions/EnumExtension.h"
#include "game/level/WordReward.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardType.h"

namespace game {

void WordRewardsManager::InsertRewards(std::vector<std::shared_ptr<Reward>>& rewards,
                                       const std::vector<WordReward*>& views) {
    // Reversing and then inserting each at the front keeps the given order: A, B becomes B, A, and
    // the inserts leave A, B ahead of older rewards.
    std::reverse(rewards.begin(), rewards.end());
    for (const auto& reward : rewards) _rewards.insert(_rewards.begin(), reward);
    // The index follows the reversed list, so for A, B the first anchor and the first given view
    // go to B.
    for (std::size_t i = 0; i < rewards.size(); ++i)
        CreateView(rewards[i], i, i < views.size() ? views[i] : nullptr);
}

void WordRewardsManager::CreateView(const std::shared_ptr<Reward>& reward, std::size_t anchor,
                                    WordReward* given) {
    if (!reward) return;
    const auto* attribute =
        framework::EnumExtension::GetCustomAttribute<EnumToWordRewardAttribute>(reward->Type());
    // A kind without this attribute gets no view, but it stays in the reward list and is still
    // granted.
    if (!attribute) return;
    engine::GameObject* parent = anchor < _rewardPosList.size() && _rewardPosList[anchor]
                                     ? &_rewardPosList[anchor]->GetGameObject()
                                     : nullptr;
    WordReward* view = given ? given : attribute->GetComponent<WordReward>(parent);
    if (!view) return;
    view->GetGameObject().SetActive(true);
    if (parent) view->GetGameObject().SetParent(parent, false);
    view->Initialize(reward->Amount);
    engine::Forget(LoadIcon(reward, view).BindTo(*this), "WordRewardsManager.LoadIcon");
    // Compared by pointer, so a reward already listed keeps its first entry.
    const bool known =
        std::any_of(_items.begin(), _items.end(), [&](const auto& item) { return item.first == reward; });
    if (!known) _items.emplace_back(reward, view);
}

engine::Task<> WordRewardsManager::LoadIcon(std::shared_ptr<Reward> reward, engine::Ref<WordReward> view) {
    const engine::CancellationToken token = _token.Token();
    try {
        auto icon = reward->GetIcon(token);
        std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(icon);
        // Both the component and the view may have gone while the icon loaded, so each is checked
        // after the wait.
        if (!token.IsCancellationRequested() && view) view->SetIcon(std::move(sprite));
    } catch (const std::exception&) {
        // The view stays without an icon.
    }
}

void WordRewardsManager::Execute() {
    // Copied: a reward's listeners may insert more.
    const std::vector<std::shared_ptr<Reward>> rewards = _rewards;
    for (auto it = rewards.rbegin(); it != rewards.rend(); ++it) (*it)->Execute(false);
}

void WordRewardsManager::OnDestroy() {
    _token.Cancel();
    framework::BaseComponent::OnDestroy();
}

}  // namespace game

/*
 * Turns rewards into view objects and keeps them in one list in build order, which moving and
 * clearing then work through. Both ways of adding, from the template here or from a kind's own in
 * the header, end in Place. Repeated Adds append, so Clear is what starts a fresh row.
 */
#include "game/rewards/RewardsContainer.h"

#include "engine/scene/GameObject.h"
#include "framework/core/Debugger.h"
#include "game/rewards/RewardManager.h"

namespace game {

engine::RectTransform& RewardsContainer::Parent() {
    return parent ? *parent : GetRectTransform();
}

void RewardsContainer::Add(const std::vector<std::shared_ptr<Reward>>& rewards, const Added& added) {
    if (!prefab.IsValid()) {
        framework::Debugger::LogError("RewardsContainer on " + GetGameObject().Path() +
                                      ": no view template, so no reward is shown");
        return;
    }
    for (const auto& reward : rewards) {
        if (!reward) continue;
        engine::GameObject* made = engine::Instantiate(prefab, &Parent().GetGameObject(), true);
        auto* view = made->GetComponent<RewardComponent>();
        if (!view) {
            framework::Debugger::LogError("RewardsContainer: the template " + prefab.Name() +
                                          " has no reward view");
            // A template without a view would fail alike for each further reward, so the half-made
            // object goes and the whole call ends.
            engine::Destroy(made);
            return;
        }
        Place(view, reward, added);
    }
}

void RewardsContainer::Add(std::shared_ptr<Reward> reward, const Added& added) {
    Add(std::vector<std::shared_ptr<Reward>>{std::move(reward)}, added);
}

void RewardsContainer::Place(RewardComponent* view, const std::shared_ptr<Reward>& reward,
                             const Added& added) {
    if (!view) return;
    view->Initialize(reward);
    engine::GameObject& object = view->GetGameObject();
    // The template path already built the view here; a kind's own view was made with a null parent
    // and moves now.
    if (object.Parent() != &Parent().GetGameObject()) object.SetParent(&Parent().GetGameObject(), true);
    object.Transform().SetLocalScale({1, 1, 1});
    _rewards.emplace_back(view);
    // Called last, so the callback finds the view filled, placed and already in Rewards().
    if (added) added(*view);
}

void RewardsContainer::MoveRewards(std::function<void()> callback) {
    RewardManager::MoveRewards(_rewards, std::move(callback));
}

void RewardsContainer::Clear() {
    for (const auto& view : _rewards) {
        if (view) view->Destruct(false);
    }
    _rewards.clear();
}

}  // namespace game

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/EnumExtension.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardComponent.h"

namespace game {

// A row of reward views under a parent, built from one template or from each kind's own.
class RewardsContainer : public framework::BaseUIComponent {
public:
    using Added = std::function<void(RewardComponent&)>;

    // Set by the scene: where the views go (this object when empty), and the plain Add's template.
    engine::Ref<engine::RectTransform> parent;
    engine::Prefab prefab;

    // The views built so far, oldest first.
    const std::vector<engine::Ref<RewardComponent>>& Rewards() const { return _rewards; }
    engine::RectTransform& Parent();

    // A view from the template for each reward; nothing (logged) without a template.
    void Add(const std::vector<std::shared_ptr<Reward>>& rewards, const Added& added = {});
    void Add(std::shared_ptr<Reward> reward, const Added& added = {});
    // A view from the kind's template named by the view attribute T (EnumToShopRewardAttribute,
    // ...); a kind without T is skipped with no view and no callback.
    template <class T>
    void Add(const std::vector<std::shared_ptr<Reward>>& rewards, const Added& added = {}) {
        for (const auto& reward : rewards) {
            if (!reward) continue;
            if (const auto* attribute = framework::EnumExtension::GetCustomAttribute<T>(reward->Type()))
                Place(attribute->template GetComponent<RewardComponent>(nullptr), reward, added);
        }
    }
    template <class T>
    void Add(std::shared_ptr<Reward> reward, const Added& added = {}) {
        Add<T>(std::vector<std::shared_ptr<Reward>>{std::move(reward)}, added);
    }

    // Flies every view's reward; the callback runs once they have landed.
    void MoveRewards(std::function<void()> callback);
    // Destroys every view and empties the list.
    void Clear();

private:
    // Initializes a made view, moves it under the parent at scale 1 and keeps it; null is skipped.
    void Place(RewardComponent* view, const std::shared_ptr<Reward>& reward, const Added& added);

    std::vector<engine::Ref<RewardComponent>> _rewards;
};

}  // namespace game

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseComponent.h"

namespace game {

class Reward;
class WordReward;

// The rewards one tile carries, granted when its group is found through a submit. Only kinds
// with a tile view show on the tile; the others are granted all the same.
class WordRewardsManager : public framework::BaseComponent {
public:
    // Set by the template: anchor i holds the view of the i-th reward of an insert.
    std::vector<engine::Ref<engine::RectTransform>> _rewardPosList;

    // The tile's rewards, the first in front.
    const std::vector<std::shared_ptr<Reward>>& Rewards() const { return _rewards; }
    // The rewards that have a view, in the order their views were made.
    const std::vector<std::pair<std::shared_ptr<Reward>, engine::Ref<WordReward>>>& Items() const {
        return _items;
    }

    // Puts the rewards in front, in the given order, and makes their views; views, when given,
    // are used in place of new ones. The caller's list is left reversed.
    void InsertRewards(std::vector<std::shared_ptr<Reward>>& rewards,
                       const std::vector<WordReward*>& views = {});
    // Grants every reward, the last first. The rewards and their views stay.
    void Execute();

protected:
    void OnDestroy() override;

private:
    void CreateView(const std::shared_ptr<Reward>& reward, std::size_t anchor, WordReward* given);
    engine::Task<> LoadIcon(std::shared_ptr<Reward> reward, engine::Ref<WordReward> view);

    std::vector<std::shared_ptr<Reward>> _rewards;
    std::vector<std::pair<std::shared_ptr<Reward>, engine::Ref<WordReward>>> _items;
    engine::CancellationTokenSource _token;
};

}  // namespace game

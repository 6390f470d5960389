/*
 * Gathers rewards as they come and, on request, folds those with equal unique keys into fresh
 * copies, skipping a reward that yields no copy.
 */
#include "game/events/LoseableRewardCollector.h"

#include <map>
#include <string>

#include "game/rewards/Reward.h"

namespace game {

void LoseableRewardCollector::Add(std::shared_ptr<Reward> reward) {
    if (reward) _pendingRewards.push_back(std::move(reward));
}

std::vector<std::shared_ptr<Reward>> LoseableRewardCollector::GetAll() const {
    std::vector<std::shared_ptr<Reward>> merged;
    std::map<std::string, std::size_t> indexByKey;
    for (const std::shared_ptr<Reward>& pending : _pendingRewards) {
        const std::string key = pending->GetUniqueKey();
        if (const auto found = indexByKey.find(key); found != indexByKey.end()) {
            // Amounts 5, 3 and 2 under keys A, B, A give A 7, then B 3; the sum goes into the
            // copy.
            merged[found->second]->Amount += pending->Amount;
            continue;
        }
        std::shared_ptr<Reward> copy = pending->Copy();
        if (!copy) continue;
        indexByKey.emplace(key, merged.size());
        merged.push_back(std::move(copy));
    }
    return merged;
}

}  // namespace game

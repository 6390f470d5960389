/*
 * Sums rewards of one kind by copying the first of each and adding later amounts into that copy,
 * found by a linear search over the copies made so far.
 */
#include "game/events/wordpoints/ui/MergedRewards.h"

#include "game/rewards/Reward.h"

namespace game {

std::vector<std::shared_ptr<Reward>> MergedRewards(const std::vector<std::shared_ptr<Reward>>& rewards) {
    std::vector<std::shared_ptr<Reward>> merged;
    // The copies made here, the only ones amounts may be added into.
    std::vector<Reward*> owned;
    for (const std::shared_ptr<Reward>& reward : rewards) {
        if (!reward) continue;
        bool added = false;
        for (Reward* into : owned) {
            // Both tests must pass: a reward with a known key that refuses the merge gets an entry
            // of its own. Amounts 5 and 3 that do merge give one entry of 8.
            if (into->GetUniqueKey() == reward->GetUniqueKey() && into->CanMergeWith(*reward)) {
                into->Amount += reward->Amount;
                added = true;
                break;
            }
        }
        if (added) continue;
        std::shared_ptr<Reward> copy = reward->Copy();
        if (copy) {
            // The raw pointer is taken before the move and stays valid, because merged keeps the
            // object alive even when the vector grows.
            owned.push_back(copy.get());
            merged.push_back(std::move(copy));
        } else {
            merged.push_back(reward);
        }
    }
    return merged;
}

}  // namespace game

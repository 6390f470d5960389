#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PickBoxReward;
class Reward;

// The granted pick boxes whose option is not yet granted, kept in the device store under
// "pending_pick_boxes" as one JSON object: a new GUID per granted box → the box in the reward
// family's form. A box is written when it is executed (joining the grant's transaction), and its
// entry leaves in the same commit as the option it ends with, so a kill at any point loses none and
// grants none twice.
class PendingPickBoxes {
public:
    static constexpr std::string_view Key = "pending_pick_boxes";
    // An unreadable list, or an unreadable entry, is moved here (with the time).
    static constexpr std::string_view UnreadableKeyPrefix = "pending_pick_boxes_unreadable_";

    // Saves the box under a new id and gives the id; throws when it cannot be saved, so a grant
    // around it is undone whole.
    static std::string Add(const PickBoxReward& box);
    static bool Has(const std::string& id);
    // The pending ids, in key order.
    static std::vector<std::string> Ids();
    // Grants the box's option `index` (with the box's reason and place) and removes the entry in one
    // commit. Gives the granted option; null when the entry is gone or unreadable, when the box has
    // options but none at `index` (the entry stays), when it has none (the entry goes), or when the
    // commit failed (the entry and the player record stay).
    static std::shared_ptr<Reward> Settle(const std::string& id, int index);
    // Settles with option 0 every pending box that no queued pick, nor a queued chest or summary
    // holding it, will show. Gives how many were settled.
    static int SettleUnqueued();
};

}  // namespace game

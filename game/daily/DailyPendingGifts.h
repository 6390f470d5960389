#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace game {

class Reward;

// The month gifts a won daily puzzle made due and nobody has paid yet, kept in the device store
// under "daily_pending_gifts" as a JSON array of rewards in the reward family's form, so a kill
// before the menu or a close in it loses none. Written in the same commit as the win that made them
// due, and cleared in the same commit as their grant.
class DailyPendingGifts {
public:
    static constexpr std::string_view Key = "daily_pending_gifts";
    // An unreadable list is moved here (with the time), as the player record's is.
    static constexpr std::string_view UnreadableKeyPrefix = "daily_pending_gifts_unreadable_";

    // The stored list (device store); an unreadable one is kept aside with one log line and reads as empty.
    static std::vector<std::shared_ptr<Reward>> Get();
    static bool HasAny();
    // Writes (inside the caller's transaction when one is open); an empty list removes the key.
    static void Set(const std::vector<std::shared_ptr<Reward>>& rewards);
    // Executes every pending gift and clears the list in one commit. Gives what was granted: none
    // when nothing was pending or the commit failed, and then the player record and the list stay.
    static std::vector<std::shared_ptr<Reward>> Grant();
};

}  // namespace game

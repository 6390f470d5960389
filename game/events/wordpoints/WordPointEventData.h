#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/events/BaseGameEventData.h"
#include "game/events/ProgressStep.h"

namespace game {

class Reward;

// The step the event page showed last: the progress inside it and its index.
struct LastProgressUpdate {
    int StepProgress = 0;
    int StepIndex = 0;
    bool operator==(const LastProgressUpdate&) const = default;
};

// The player's state of one word points run: "Progress" (tokens banked), "Rws" (one state per
// step), "Lu" (what the page showed last) and "Ur" (the rewards of reached steps not yet granted),
// the last two as JSON text.
class WordPointEventData : public BaseGameEventData {
public:
    static constexpr std::string_view LastUpdateDataKey = "Lu";
    static constexpr std::string_view UnclaimedRewardsKey = "Ur";

    // A missing, empty or unreadable "Lu" is written back as the default; an unreadable "Ur"
    // entry is skipped. Both are logged when unreadable.
    explicit WordPointEventData(std::string name);

    // A fresh list of states when none is saved; a saved list of another length is padded with
    // steps still ahead or cut, with a log line.
    void PrepareRewardStates(const std::vector<ProgressStep>& steps);
    // Keeps "Lu" inside the steps (index up to the step count, progress inside its step), and
    // brings back from the steps the reward of a reached step whose "Ur" entry is missing.
    void Repair(const std::vector<ProgressStep>& steps);
    // Every step below currentStepIndex still ahead turns reached with its reward kept in "Ur";
    // returns those indexes in ascending order.
    std::vector<int> SetWinRewards(int currentStepIndex, const std::vector<ProgressStep>& steps);
    std::vector<int> GetUnclaimedRewardIndexes() const;
    // Marks one reached step granted and drops its unclaimed reward.
    void ClaimReward(int index);
    // Undoes ClaimReward for a grant that failed: the step waits again with its reward.
    void RestoreUnclaimed(int index, std::shared_ptr<Reward> reward);
    bool AreThereUnclaimedRewards() const;
    void UpdateLastUpdateData(int progress, int index);
    void SaveUnclaimedRewards();
    void SaveLastUpdateData();

    const LastProgressUpdate& LastUpdateProgress() const { return _lastUpdateProgress; }
    std::map<int, std::shared_ptr<Reward>>& UnclaimedRewards() { return _unclaimedRewards; }

private:
    void EnsureLastUpdateData();
    void EnsureUnclaimedRewards();
    void Warn(const std::string& what) const;

    LastProgressUpdate _lastUpdateProgress;
    std::map<int, std::shared_ptr<Reward>> _unclaimedRewards;
};

}  // namespace game

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/events/BaseGameEventData.h"
#include "game/events/missions/IGameEventDataHasMissions.h"

namespace game {

// The player's state of one daily-achievements run: the mission entries of all seven days
// (day-major), the progress-reward states, the points and the chest flags.
class DailyAchievementsEventData : public BaseGameEventData, public IGameEventDataHasMissions {
public:
    static constexpr std::string_view ProgressRewardsKey = "PRws";
    static constexpr std::string_view PointsKey = "Ps";
    static constexpr std::string_view ChestRewardWinKey = "CRwk";
    static constexpr std::string_view ChestRewardsCollectedKey = "CRws";

    explicit DailyAchievementsEventData(std::string name);

    framework::JsonEditableData& PlayerEventData() override { return _playerEventData; }
    std::vector<framework::JsonEditableData>& Missions() override { return _missions; }
    int Level() override { return BaseGameEventData::Level(); }
    void UpdateData() override { BaseGameEventData::UpdateData(); }
    bool GetVIP() const override { return false; }

    int GetPoints() const { return GetInt(PointsKey); }
    void SetPoints(int points) { Set(PointsKey, points); }
    bool GetChestRewardsWin() const { return GetBoolean(ChestRewardWinKey); }
    void SetChestRewardWin(bool value) { Set(ChestRewardWinKey, value); }
    bool GetChestRewardsCollected() const { return GetBoolean(ChestRewardsCollectedKey); }
    void SetChestRewardsCollected(bool value) { Set(ChestRewardsCollectedKey, value); }
    std::vector<int> ProgressRewards() const { return GetRewards(ProgressRewardsKey); }

    // Creates one fresh entry per mission on the run's first start. A saved list of another
    // length is padded (shorter) or keeps its extras unused (longer), with a log line.
    void PrepareMissionsData(int missionCount);
    // The same for the progress-reward states, one per progress reward.
    void PrepareProgressRewardsData(int progressRewardsCount);
    // Each progress reward still below its count whose count the points reach turns to won.
    void UpdateProgressRewardStatesForWin(const std::vector<int>& counts);
    void UpdateProgressRewardsCollectedState(int index);

    // No progress reward is won and unclaimed, and a won chest is collected.
    bool IsClaimed() const override;
    // The run never completes before its period ends.
    bool IsCompleted() const override { return false; }
    std::vector<int> GetAllRewards() const override { return ProgressRewards(); }
    std::vector<std::string> GetRewardKeys() const override { return {std::string(ProgressRewardsKey)}; }

private:
    void LoadMissions();

    std::vector<framework::JsonEditableData> _missions;
};

}  // namespace game

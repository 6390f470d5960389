/*
 * Holds the saved progress of one daily-achievements run and answers whether anything won is still
 * waiting to be collected. Construction loads the saved missions; the two Prepare methods then fit
 * the saved lists to the configured counts. A progress reward goes from Empty to Win to Claim, and
 * each change reads the whole list, edits that copy and stores it back.
 */
#include "game/events/daily/DailyAchievementsEventData.h"

#include <algorithm>
#include <cstddef>

#include "framework/core/Debugger.h"
#include "game/events/missions/BaseMission.h"

namespace game {

DailyAchievementsEventData::DailyAchievementsEventData(std::string name) : BaseGameEventData(std::move(name)) {
    LoadMissions();
}

void DailyAchievementsEventData::LoadMissions() {
    _missions.clear();
    const auto list = _playerEventData.GetDataList(GetMissionKey(), true);
    // With nothing saved the list stays empty, which PrepareMissionsData treats as a first start
    // and fills without a warning.
    if (!list) return;
    for (const std::optional<framework::JsonData>& entry : *list) {
        if (entry) _missions.emplace_back(*entry);
    }
}

void DailyAchievementsEventData::PrepareMissionsData(int missionCount) {
    // A negative count becomes 0 before the cast, which would otherwise turn -1 into a huge
    // unsigned number.
    const std::size_t wanted = static_cast<std::size_t>(std::max(missionCount, 0));
    if (_missions.size() == wanted) return;
    if (!_missions.empty()) {
        framework::Debugger::LogWarning("DailyAchievementsEventData: \"" + _eventName + "\" has " +
                                        std::to_string(_missions.size()) + " saved missions for " +
                                        std::to_string(wanted) +
                                        (_missions.size() > wanted ? "; the extras are not used"
                                                                   : "; the missing ones start fresh"));
        // Extras are left in place: 7 saved for 5 wanted stays 7, while 3 saved goes on to gain
        // two default entries.
        if (_missions.size() > wanted) return;
    }
    while (_missions.size() < wanted) _missions.push_back(BaseMission::GetDefaultData());
    UpdateMissionProgress();
}

void DailyAchievementsEventData::PrepareProgressRewardsData(int progressRewardsCount) {
    const std::size_t wanted = static_cast<std::size_t>(std::max(progressRewardsCount, 0));
    std::vector<int> states = ProgressRewards();
    // The key is checked as well as the length, so a run without saved states gets a list written
    // even when no rewards are wanted.
    const bool saved = _playerEventData.ContainsKey(ProgressRewardsKey);
    if (saved && states.size() == wanted) return;
    if (saved && !states.empty()) {
        framework::Debugger::LogWarning("DailyAchievementsEventData: \"" + _eventName + "\" has " +
                                        std::to_string(states.size()) + " saved progress rewards for " +
                                        std::to_string(wanted) +
                                        (states.size() > wanted ? "; the extras are dropped"
                                                                : "; the missing ones start below their count"));
    }
    // An extra won state would keep the run from ever counting as claimed.
    states.resize(wanted, static_cast<int>(EventProgressState::Empty));
    Set(ProgressRewardsKey, states);
}

void DailyAchievementsEventData::UpdateProgressRewardStatesForWin(const std::vector<int>& counts) {
    std::vector<int> states = ProgressRewards();
    const int points = GetPoints();
    for (std::size_t i = 0; i < states.size() && i < counts.size(); ++i) {
        // Reaching the count exactly is enough, and only Empty states move, so a claimed reward
        // cannot be won again. With 50 points, counts 20, 50, 80 and states Claim, Empty, Empty,
        // the result is Claim, Win, Empty.
        if (points >= counts[i] && states[i] == static_cast<int>(EventProgressState::Empty))
            states[i] = static_cast<int>(EventProgressState::Win);
    }
    Set(ProgressRewardsKey, states);
}

void DailyAchievementsEventData::UpdateProgressRewardsCollectedState(int index) {
    std::vector<int> states = ProgressRewards();
    // An index outside the list changes and saves nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= states.size()) return;
    states[static_cast<std::size_t>(index)] = static_cast<int>(EventProgressState::Claim);
    Set(ProgressRewardsKey, states);
}

// Rewards still Empty do not count against the run: Claim, Empty with no chest won gives true,
// while Claim, Win gives false.
bool DailyAchievementsEventData::IsClaimed() const {
    for (int state : ProgressRewards()) {
        if (state == static_cast<int>(EventProgressState::Win)) return false;
    }
    return !GetChestRewardsWin() || GetChestRewardsCollected();
}

}  // namespace game

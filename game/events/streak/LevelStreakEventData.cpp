/*
 * Keeps the saved streak values and applies the changes that belong together when a stage is won
 * or a try fails. The constructor fills in missing keys, so later reads find them.
 */
#include "game/events/streak/LevelStreakEventData.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace game {

LevelStreakEventData::LevelStreakEventData(std::string name) : BaseGameEventData(std::move(name)) {
    bool changed = false;
    const auto fill = [&](std::string_view key, auto value) {
        // A value already saved is kept, even if it is zero or false.
        if (_playerEventData.ContainsKey(key)) return;
        if constexpr (std::is_same_v<decltype(value), bool>) _playerEventData.AddBoolean(key, value);
        else _playerEventData.AddNumber(key, static_cast<std::int32_t>(value));
        changed = true;
    };
    fill(StepProgressKey, 0);
    fill(CurrentStepMaxKey, 0);
    fill(FirstTryKey, true);
    // One update covers all the added keys, and none is made when nothing was missing.
    if (changed) UpdateData();
}

void LevelStreakEventData::CompleteStage(int stageIndex) {
    const std::vector<int> states = GetRewards(RewardsKey);
    if (stageIndex >= 0 && stageIndex < static_cast<int>(states.size()))
        UpdateReward(stageIndex, EventProgressState::Win);
    Set(StepProgressKey, 0);
    Set(CurrentStepMaxKey, 0);
    Set(FirstTryKey, true);
}

void LevelStreakEventData::OnFailedTry() {
    Set(FirstTryKey, false);
    Set(StepProgressKey, 0);
}

void LevelStreakEventData::PrepareRewardStates(int stageCount) {
    // Existing states are left alone, because overwriting them would lose won and claimed marks.
    if (!GetRewards(RewardsKey).empty()) return;
    // A negative count would become a huge size after the cast, so it is raised to 0 first.
    Set(RewardsKey, std::vector<int>(static_cast<std::size_t>(std::max(stageCount, 0)),
                                     static_cast<int>(EventProgressState::Empty)));
}

}  // namespace game

#pragma once

#include <string>
#include <string_view>

#include "game/events/BaseGameEventData.h"

namespace game {

// The player's state of one level streak run: the streak of the current stage, its best, whether
// a try of the stage failed, and whether the page was opened once. "Progress" and "Rws" are the
// base's (stage progress, one state per stage).
class LevelStreakEventData : public BaseGameEventData {
public:
    static constexpr std::string_view StepProgressKey = "Sp";
    static constexpr std::string_view CurrentStepMaxKey = "Csm";
    static constexpr std::string_view FirstTryKey = "F";
    static constexpr std::string_view FirstPopupKey = "Ftp";

    // Writes the defaults of the streak keys a saved state lacks.
    explicit LevelStreakEventData(std::string name);

    int StepProgress() const { return GetInt(StepProgressKey); }
    void SetStepProgress(int value) { Set(StepProgressKey, value); }
    int CurrentStepMax() const { return GetInt(CurrentStepMaxKey); }
    void SetCurrentStepMax(int value) { Set(CurrentStepMaxKey, value); }
    bool IsFirstTry() const { return GetBoolean(FirstTryKey); }

    // The stage is won: its reward waits (when the states are prepared) and the next stage
    // starts fresh.
    void CompleteStage(int stageIndex);
    // A try of the stage failed: the streak restarts, its best stays.
    void OnFailedTry();
    // One "not won" state per stage, when there are none yet.
    void PrepareRewardStates(int stageCount);
    bool IsPopupFirstOpen() const { return !GetBoolean(FirstPopupKey); }
    void SetPopupOpened() { Set(FirstPopupKey, true); }
};

}  // namespace game

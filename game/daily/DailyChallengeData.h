#pragma once

#include "game/daily/DailyChallengeState.h"

namespace game {

// One decoded daily entry: a day of the month (or a gift's threshold of won days) and its state.
// The default value stands for no entry.
struct DailyChallengeData {
    int Day = 0;
    DailyChallengeState State = DailyChallengeState::None;

    bool IsValid() const { return Day > 0; }
    bool operator==(const DailyChallengeData&) const = default;

    // Packed as Day * 10 + State.
    static DailyChallengeData Decode(int packed) {
        return {packed / 10, static_cast<DailyChallengeState>(packed % 10)};
    }
};

}  // namespace game

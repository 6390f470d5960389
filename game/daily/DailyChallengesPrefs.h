#pragma once

#include <string_view>

#include "game/daily/BaseDailyChallengesPrefs.h"

namespace game {

// The per-day states of the daily puzzles.
class DailyChallengesPrefs final : public BaseDailyChallengesPrefs {
public:
    static constexpr std::string_view PrefsKey = "PelmoraGameDailyChallengesPrefs";

    void Save() override;
};

}  // namespace game

#pragma once

#include <string_view>

#include "game/daily/BaseDailyChallengesPrefs.h"

namespace game {

// The month gifts granted, keyed by their threshold of won days.
class DailyChallengeGiftsPrefs final : public BaseDailyChallengesPrefs {
public:
    static constexpr std::string_view PrefsKey = "PelmoraGameDailyChallengeGiftsPrefs";

    void Save() override;
};

}  // namespace game

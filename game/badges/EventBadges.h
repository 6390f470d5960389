#pragma once

#include "game/badges/NewBadge.h"

namespace game {

// The menu badge of each event kind, each asking the rule of its kind.
class CurrencyChallengeBadge : public NewBadge {
protected:
    std::vector<std::shared_ptr<BadgeCommand>> MakeCommands() override;
};

class DailyAchievementBadge : public NewBadge {
protected:
    std::vector<std::shared_ptr<BadgeCommand>> MakeCommands() override;
};

class LevelStreakBadge : public NewBadge {
protected:
    std::vector<std::shared_ptr<BadgeCommand>> MakeCommands() override;
};

class WordPointBadge : public NewBadge {
protected:
    std::vector<std::shared_ptr<BadgeCommand>> MakeCommands() override;
};

}  // namespace game

/*
 * Connects each badge class to the shared rule of its kind, so badges of one class ask the same
 * rule object.
 */
#include "game/badges/EventBadges.h"

#include "game/badges/BadgeCommandFactory.h"
#include "game/badges/CurrencyChallengeBadgeCommand.h"
#include "game/badges/DailyAchievementBadgeCommand.h"
#include "game/badges/LevelStreakBadgeCommand.h"
#include "game/badges/WordPointBadgeCommand.h"

namespace game {

std::vector<std::shared_ptr<BadgeCommand>> CurrencyChallengeBadge::MakeCommands() {
    return {BadgeCommandFactory::Get<CurrencyChallengeBadgeCommand>()};
}

std::vector<std::shared_ptr<BadgeCommand>> DailyAchievementBadge::MakeCommands() {
    std::shared_ptr<DailyAchievementBadgeCommand> command = BadgeCommandFactory::Get<DailyAchievementBadgeCommand>();
    // Pairs with the Destruct a badge calls when it goes: with two badges the count is 2, the
    // first Destruct leaves 1, and the rule keeps listening.
    command->AddReference();
    return {command};
}

std::vector<std::shared_ptr<BadgeCommand>> LevelStreakBadge::MakeCommands() {
    return {BadgeCommandFactory::Get<LevelStreakBadgeCommand>()};
}

std::vector<std::shared_ptr<BadgeCommand>> WordPointBadge::MakeCommands() {
    return {BadgeCommandFactory::Get<WordPointBadgeCommand>()};
}

}  // namespace game

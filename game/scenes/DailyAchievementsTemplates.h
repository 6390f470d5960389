#pragma once

namespace game {

// Registers the daily-achievements look's templates: its page with the day buttons, mission rows
// and progress rewards, and its help page, each following the theme.
void RegisterDailyAchievementsTemplates();

}  // namespace game

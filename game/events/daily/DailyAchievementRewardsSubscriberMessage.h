#pragma once

namespace game {

// Published on a daily-achievements event's own bus when one of its missions completes or is
// claimed; the menu badge listens to it.
struct DailyAchievementRewardsSubscriberMessage {};

}  // namespace game

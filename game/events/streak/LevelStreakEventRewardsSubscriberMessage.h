#pragma once

namespace game {

// Published on a level streak event's own bus when a stage reward is granted; the menu badge
// listens to it.
struct LevelStreakEventRewardsSubscriberMessage {};

}  // namespace game

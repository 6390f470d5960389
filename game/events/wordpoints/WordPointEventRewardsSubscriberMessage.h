#pragma once

namespace game {

// Published on a word points event's own bus whenever its step states change.
struct WordPointEventRewardsSubscriberMessage {};

}  // namespace game

/*
 * Writes the full stock to the counter instead of adding a step, so repeated arrivals do not add
 * up.
 */
#include "game/rewards/BoosterReward.h"

#include "game/collectors/Collector.h"

namespace game {

void BoosterReward::OnCompleted(ICollectable& collectable) {
    if (Collector* collector = EndCollector()) collector->SetValue(Stock(), true);
    Reward::OnCompleted(collectable);
}

void BoosterReward::SendAnalytics() {
    SendSource(Name(), true);
}

}  // namespace game

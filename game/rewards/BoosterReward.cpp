#include "game/rewards/BoosterReward.h"

namespace game {

void BoosterReward::SendAnalytics() {
    SendSource(Name(), true);
}

}  // namespace game

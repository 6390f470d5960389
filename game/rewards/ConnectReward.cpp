#include "game/rewards/ConnectReward.h"

#include <stdexcept>

#include "game/player/UserManager.h"

namespace game {

void ConnectReward::OnExecuted(bool isCompleted) {
    User* record = UserManager::Record();
    if (!record) throw std::logic_error("there is no player record to grant the reward to");
    User& user = *record;
    user.SetConnect(user.Connect() + Amount);
    Reward::OnExecuted(isCompleted);
}

}  // namespace game

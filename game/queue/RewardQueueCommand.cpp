/*
 * Ends the command from the flight's callback, through a weak pointer in case the command is gone
 * by then.
 */
#include "game/queue/RewardQueueCommand.h"

#include "game/rewards/RewardManager.h"

namespace game {

void RewardQueueCommand::OnBegin() {
    const std::weak_ptr<QueueCommand> self = weak_from_this();
    RewardManager::MoveRewards(_rewards, engine::Vector3{}, [self] {
        if (auto command = self.lock()) command->End();
    });
}

}  // namespace game

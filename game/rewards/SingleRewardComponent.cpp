/*
 * The label is a constant, so the reward goes unread.
 */
#include "game/rewards/SingleRewardComponent.h"

namespace game {

void SingleRewardComponent::SetText(const game::Reward&) {
    text->SetText("x1");
}

}  // namespace game

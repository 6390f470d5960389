/*
 * Fits the frame to the sprite before showing it: 200 by 100 gives a ratio of 2. Null keeps the
 * old sprite, and a zero height skips the division.
 */
#include "game/rewards/PuzzleRewardComponent.h"

namespace game {

void PuzzleRewardComponent::SetSprite(std::shared_ptr<engine::render::Sprite> sprite) {
    if (!sprite) return;
    const engine::Vector2 size = sprite->Size();
    if (fitter && size.y > 0) fitter->SetAspectRatio(size.x / size.y);
    RewardComponent::SetSprite(std::move(sprite));
}

}  // namespace game

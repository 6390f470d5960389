/*
 * Fits the frame to the sprite's width over height, then lets the base show it: 200 by 100 gives
 * 2.
 */
#include "game/collectables/PuzzleRewardCollectable.h"

namespace game {

void PuzzleRewardCollectable::Prepare(std::shared_ptr<engine::render::Sprite> sprite) {
    if (sprite && fitter) {
        const engine::Vector2 size = sprite->Size();
        if (size.y > 0) fitter->SetAspectRatio(size.x / size.y);
    }
    RewardCollectable::Prepare(std::move(sprite));
}

}  // namespace game

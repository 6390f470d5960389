/*
 * Leaves cutting and keeping the sprite to the picture, by index.
 */
#include "game/daily/PuzzlePiece.h"

#include "game/daily/PuzzlePicture.h"

namespace game {

std::shared_ptr<engine::render::Sprite> PuzzlePiece::GetSprite() const {
    return picture ? picture->PieceSprite(index) : nullptr;
}

}  // namespace game

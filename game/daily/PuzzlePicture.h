#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/core/Math.h"

namespace game {

// One month's picture as a grid of pieces: piece p (1-based) is cell p - 1, row by row from the
// top left. The pieces' own sprites are cut from the picture's raster on first use, so loading a
// month costs no raster of its own.
class PuzzlePicture {
public:
    PuzzlePicture(std::shared_ptr<engine::render::Sprite> sprite, int columns, int rows);

    const std::shared_ptr<engine::render::Sprite>& Sprite() const { return _sprite; }
    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    int PieceCount() const { return _columns * _rows; }
    // The cell of the piece index (0-based) in fractions of the picture, origin bottom left.
    engine::Rect Cell(int index) const;
    // The sprite of the piece index (0-based); none out of range.
    std::shared_ptr<engine::render::Sprite> PieceSprite(int index) const;

private:
    std::shared_ptr<engine::render::Sprite> _sprite;
    int _columns;
    int _rows;
    mutable std::vector<std::shared_ptr<engine::render::Sprite>> _pieces;
};

}  // namespace game

/*
 * Maps piece indexes to grid cells and cuts piece sprites on demand. PieceSprite checks the index,
 * takes the cell from Cell, turns it into a pixel rectangle and keeps the result in a slot per
 * piece, so later calls return the same sprite.
 */
#include "game/daily/PuzzlePicture.h"

#include "engine/render/Texture.h"

namespace game {

PuzzlePicture::PuzzlePicture(std::shared_ptr<engine::render::Sprite> sprite, int columns, int rows)
    : _sprite(std::move(sprite)), _columns(columns), _rows(rows) {
    _pieces.resize(static_cast<std::size_t>(PieceCount()));
}

// Does no range check of its own. In a grid of 5 columns and 6 rows, index 7 is column 2, row 1,
// giving x 0.4 and y 4/6.
engine::Rect PuzzlePicture::Cell(int index) const {
    const float width = 1.0f / static_cast<float>(_columns);
    const float height = 1.0f / static_cast<float>(_rows);
    const int column = index % _columns;
    const int row = index / _columns;
    return {static_cast<float>(column) * width, static_cast<float>(_rows - 1 - row) * height, width, height};
}

std::shared_ptr<engine::render::Sprite> PuzzlePicture::PieceSprite(int index) const {
    if (index < 0 || index >= PieceCount() || !_sprite) return nullptr;
    std::shared_ptr<engine::render::Sprite>& piece = _pieces[static_cast<std::size_t>(index)];
    if (piece) return piece;
    // Cut from the raster at the picture's own size; the sprite keeps that raster for the run.
    const auto [texture, whole] = _sprite->Resolve(_sprite->Size());
    // The slot stays empty here, so the next call tries again.
    if (!texture) return nullptr;
    const engine::Rect cell = Cell(index);
    // The pixel rectangle counts from the top while Cell counts from the bottom. For index 7
    // above, 1 - 4/6 - 1/6 = 1/6, which is one row down.
    const float top = 1.0f - cell.y - cell.height;
    const engine::Rect pixels{whole.x + cell.x * whole.width, whole.y + top * whole.height,
                              cell.width * whole.width, cell.height * whole.height};
    piece = std::make_shared<engine::render::Sprite>(_sprite->Name() + "_" + std::to_string(index + 1),
                                                     texture, pixels);
    return piece;
}

}  // namespace game

/*
 * Works out tile sizes from a fixed area and remote spacings, then stretches the board, its frame
 * and the result area to fit the rows.
 */
#include "game/level/Board.h"

#include <algorithm>

#include "game/config/RemoteConfig.h"

namespace game {

float Board::WordWSpacing() {
    return static_cast<float>(RemoteConfig::GetUI("wordWSpacing", 15));
}
float Board::WordHSpacing() {
    return static_cast<float>(RemoteConfig::GetUI("wordHSpacing", 15));
}

float Board::GridWidth() {
    // Four columns leave three gaps: with the default spacing of 15, (720 - 45) / 4 = 168.75.
    return (Width - 3 * WordWSpacing()) / 4;
}

float Board::GridHeightFor(int rows) {
    if (rows <= 0) return GridWidth();
    return std::min((MaxHeight - WordHSpacing() * static_cast<float>(rows - 1)) / static_cast<float>(rows),
                    GridWidth());
}

void Board::Initialize(int rows) {
    // Must be stored first, because GridHeight() reads it below. Four rows at default spacing give
    // 675 + 60 - 7.5 = 727.5.
    _rowCount = rows;
    const float spacing = WordHSpacing();
    _h = GridHeight() * static_cast<float>(rows) + spacing * static_cast<float>(rows) - spacing / 2;
    GetRectTransform().SetSizeDelta({Width, _h - 10});
    if (_parent) _parent->SetSizeDelta({_parent->SizeDelta().x, _h + 20});
    if (ResultParent) ResultParent->SetSizeDelta({ResultWidth, _h});
}

}  // namespace game

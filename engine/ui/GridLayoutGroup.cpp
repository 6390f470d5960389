/*
 * Lays children out in equal cells. The input methods report the space needed, the horizontal pass
 * gives each child the cell size, and the vertical pass counts columns and rows and sets
 * positions. A flexible grid derives its row count from the current width, so the width must be
 * settled before the vertical input is calculated. Setters only mark the layout dirty.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Rounds up: 7 children in rows of 3 need (7 + 3 - 1) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

}  // namespace

void GridLayoutGroup::SetCellSize(Vector2 size) {
    _cellSize = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    _spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner) {
    _startCorner = corner;
    SetDirty();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
    _startAxis = axis;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    _constraint = constraint;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    _constraintCount = count;
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(RectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = Count();
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, Count());
    } else {
        // Aims for a roughly square grid: 10 children prefer 4 columns, while the minimum stays 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float padding = Padding().Horizontal();
    // Each column brings one spacing, so the last is taken off: 3 cells of 100 with spacing 10
    // need 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          padding + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(RectChildren().size());
    int minRows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, Count());
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = Count();
    } else {
        const float width = Transform().GetRect().width;
        // Adding one spacing makes up for the last column having none: with cells of 100 and
        // spacing 10, a width of 320 without padding gives 330 / 110 = 3 columns. The 0.001 keeps
        // a rounding error from losing a column that fits exactly.
        const int columns =
            std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + _spacing.x + 0.001f) /
                                                    (_cellSize.x + _spacing.x))));
        minRows = CeilDiv(n, columns);
    }
    const float space = Padding().Vertical() + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions need both axes and are set in the vertical pass.
        for (RectTransform* child : children) {
            SetChildAlongAxis(*child, 0, 0, _cellSize.x);
            SetChildAlongAxis(*child, 1, 0, _cellSize.y);
        }
        return;
    }
    // The clamps below need an upper bound of at least 1, which an empty list would not give.
    if (n == 0) return;
    const Vector2 size = Transform().GetRect().Size();
    int cellsX = 1, cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = Count();
        cellsY = CeilDiv(n, cellsX);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = Count();
        cellsX = CeilDiv(n, cellsY);
    } else {
        auto fit = [](float available, float cell, float spacing) {
            if (cell + spacing <= 0) return INT_MAX;
            return std::max(1,
                            static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
        };
        cellsX = fit(size.x - Padding().Horizontal(), _cellSize.x, _spacing.x);
        cellsY = fit(size.y - Padding().Vertical(), _cellSize.y, _spacing.y);
    }
    // Splits the enum value into a right flag and a lower flag: LowerLeft is 2, giving 0 and 1.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (_startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Only occupied cells count: 3 children in 5 fixed columns make a block 3 wide, and the
        // start offset is worked out for that block.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    const Vector2 required{actualX * _cellSize.x + (actualX - 1) * _spacing.x,
                           actualY * _cellSize.y + (actualY - 1) * _spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        // Reversal changes which child takes a cell, not the order in which cells are filled.
        const int index = ReverseArrangement() ? n - 1 - i : i;
        int x, y;
        if (_startAxis == Axis::Horizontal) {
            // With 3 per row, i = 4 lands in column 1 of row 1, counting from 0.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the occupied block: of 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[index], 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
        SetChildAlongAxis(*children[index], 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
    }
}

}  // namespace engine::ui

/*
 * Sizes and places the children of a grid in a single pass, CalculateLayoutInputVertical(). The
 * pass settles rows and columns from the fit type and the number of active children, derives the
 * cell size on stretched axes, then fills the grid row by row. It writes into the same fields the
 * setters fill, so a configured count or cell size can be replaced by a layout run. The setters
 * mark the layout dirty so that the pass runs again.
 */
#include "framework/layout/FlexibleGridLayout.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "framework/core/Debugger.h"

namespace framework {

void FlexibleGridLayout::SetFitType(FitType type) {
    _fitType = type;
    SetDirty();
}
void FlexibleGridLayout::SetRows(int rows) {
    _rows = rows;
    SetDirty();
}
void FlexibleGridLayout::SetColumns(int columns) {
    _columns = columns;
    SetDirty();
}
void FlexibleGridLayout::SetCellSize(engine::Vector2 size) {
    _cellSize = size;
    SetDirty();
}
void FlexibleGridLayout::SetSpacing(engine::Vector2 spacing) {
    _spacing = spacing;
    SetDirty();
}
void FlexibleGridLayout::SetFit(bool fitX, bool fitY) {
    _fitX = fitX;
    _fitY = fitY;
    SetDirty();
}

int FlexibleGridLayout::AtLeastOne(int count, const char* what) {
    if (count >= 1) return count;
    // Rows and columns share this flag, so one component warns once in total, whichever count was
    // too small first.
    if (!_warnedCount) {
        _warnedCount = true;
        Debugger::LogWarning("FlexibleGridLayout on " + GetGameObject().Path() + ": " +
                             std::to_string(count) + " " + what + " count as 1");
    }
    return 1;
}

void FlexibleGridLayout::CalculateLayoutInputVertical() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const engine::GameObject& object = GetGameObject();
    int n = 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i)->ActiveSelf()) ++n;
    }
    const bool square =
        _fitType == FitType::Uniform || _fitType == FitType::Width || _fitType == FitType::Height;
    if (square) {
        // The flags are stored, so they stay on after a later change to a fixed fit until SetFit()
        // sets them again.
        _fitX = _fitY = true;
        // With no children there is nothing to fit: one cell.
        _rows = _columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    if (_fitType == FitType::Uniform || _fitType == FitType::Width || _fitType == FitType::FixedColumns) {
        _columns = AtLeastOne(_columns, "columns");
        // Drops rows the square does not need: 5 children start as 3 by 3, and 5 / 3 rounds up to
        // 2 rows.
        _rows =
            std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(_columns))));
    }
    if (_fitType == FitType::Uniform || _fitType == FitType::Height || _fitType == FitType::FixedRows) {
        _rows = AtLeastOne(_rows, "rows");
        // For Uniform this divides by the rows just computed, 5 / 2 rounding up to 3 columns.
        // Height skips the step above, so it keeps 3 rows and gets 2 columns.
        _columns =
            std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(_rows))));
    }

    const engine::Vector2 size = Transform().GetRect().Size();
    const auto& padding = Padding();
    const auto columns = static_cast<float>(_columns);
    const auto rows = static_cast<float>(_rows);
    if (_fitX) {
        // The width left after padding and gaps, shared among the columns: 340 wide with 3
        // columns, spacing 10 and padding 10 on both sides gives (340 - 20 - 20) / 3 = 100.
        _cellSize.x = size.x / columns - _spacing.x / columns * (columns - 1) - padding.left / columns -
                      padding.right / columns;
    }
    if (_fitY) {
        _cellSize.y =
            size.y / rows - _spacing.y / rows * (rows - 1) - padding.top / rows - padding.bottom / rows;
    }

    const auto& children = RectChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::RectTransform& child = *children[i];
        if (!child.GetGameObject().ActiveSelf()) continue;
        // The fit branches above leave _columns at 1 or more, so the division holds. With 3
        // columns, index 4 lands in row 1, column 1.
        const int row = static_cast<int>(i) / _columns;
        const int column = static_cast<int>(i) % _columns;
        const float x = (_cellSize.x + _spacing.x) * static_cast<float>(column) + padding.left;
        const float y = (_cellSize.y + _spacing.y) * static_cast<float>(row) + padding.top;
        SetChildAlongAxis(child, 0, x, _cellSize.x);
        SetChildAlongAxis(child, 1, y, _cellSize.y);
    }
}

}  // namespace framework

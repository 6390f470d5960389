/*
 * Lays out a grid whose incomplete last line is aligned by itself. The horizontal pass only
 * anchors and sizes the children; the vertical pass positions them on both axes, so it needs the
 * horizontal one to have run. It works out how many cells go in a line, the start offset of the
 * full block and a separate offset for the last line, then turns each child's index into a column
 * and a row.
 */
#include "framework/layout/CenterableGridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "framework/core/Debugger.h"

namespace framework {
namespace {

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// Cells that fit along an axis; unbounded when a cell takes no room.
int CellsThatFit(float available, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // One spacing is added because a line of cells has one gap fewer than cells: 320 of room,
    // cells of 100 and spacing 10 give 330.001 / 110, so 3 cells. The 0.001 keeps an exact fit
    // from being rounded down to one cell less.
    return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

int CenterableGridLayout::ConstraintCountAtLeastOne() {
    // The count can become a divisor in SetLayoutVertical(), where 0 would be an integer division
    // by zero.
    if (ConstraintCount() >= 1) return ConstraintCount();
    if (!_warnedCount) {
        _warnedCount = true;
        Debugger::LogWarning("CenterableGridLayout on " + GetGameObject().Path() +
                             ": a constraint count of " + std::to_string(ConstraintCount()) + " counts as 1");
    }
    return 1;
}

void CenterableGridLayout::SetLayoutHorizontal() {
    for (engine::RectTransform* child : RectChildren()) {
        _tracker.Add(this, *child);
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(CellSize());
    }
}

void CenterableGridLayout::SetLayoutVertical() {
    const auto& children = RectChildren();
    const int n = static_cast<int>(children.size());
    // The clamps below need an upper limit of at least 1, which an empty grid would not give them.
    if (n == 0) return;
    const engine::Vector2 size = Transform().GetRect().Size();
    const engine::Vector2 cell = CellSize();
    const engine::Vector2 spacing = Spacing();

    int cellsX = 1, cellsY = 1;
    if (GetConstraint() == Constraint::FixedColumnCount) {
        const int k = ConstraintCountAtLeastOne();
        cellsX = k;
        cellsY = k >= n ? 1 : CeilDiv(n, k);
    } else if (GetConstraint() == Constraint::FixedRowCount) {
        const int k = ConstraintCountAtLeastOne();
        cellsY = k;
        cellsX = k >= n ? 1 : CeilDiv(n, k);
    } else {
        cellsX = CellsThatFit(size.x - Padding().Horizontal(), cell.x, spacing.x);
        cellsY = CellsThatFit(size.y - Padding().Vertical(), cell.y, spacing.y);
    }

    const bool horizontal = StartAxis() == Axis::Horizontal;
    int perLine, columns, rows;
    if (horizontal) {
        perLine = cellsX;
        columns = std::clamp(cellsX, 1, n);
        // Lines that hold no child are not counted, as they would shift the aligned block: 10
        // children at 4 per line need at most 3 rows, even if 5 would fit.
        rows = std::clamp(cellsY, 1, CeilDiv(n, perLine));
    } else {
        perLine = cellsY;
        rows = std::clamp(cellsY, 1, n);
        columns = std::clamp(cellsX, 1, CeilDiv(n, perLine));
    }
    auto span = [](int count, float cellSize, float space) { return count * cellSize + (count - 1) * space; };
    const float startX = GetStartOffset(0, span(columns, cell.x, spacing.x));
    const float startY = GetStartOffset(1, span(rows, cell.y, spacing.y));

    // Children in the last line, or a full line when nothing is left over: at 4 per line, 10
    // children give 2 and 8 give 4.
    const int last = n % perLine == 0 ? perLine : n % perLine;
    // Only the offset along the line differs. With cells of 100 and spacing 10, four columns span
    // 430 and two span 210, so under centre alignment the last line starts 110 further in.
    const float lastX = horizontal ? GetStartOffset(0, span(last, cell.x, spacing.x)) : startX;
    const float lastY = horizontal ? startY : GetStartOffset(1, span(last, cell.y, spacing.y));

    const int corner = static_cast<int>(StartCorner());
    for (int i = 0; i < n; ++i) {
        int column = horizontal ? i % perLine : i / perLine;
        int row = horizontal ? i / perLine : i % perLine;
        const bool inLastLine = i >= n - last;
        // A mirrored corner mirrors the short last line within its own cells, so it stays aligned.
        const int lineColumns = inLastLine && horizontal ? last : columns;
        const int lineRows = inLastLine && !horizontal ? last : rows;
        // Odd corners mirror columns, and corners from 2 up mirror rows. Column 0 becomes 3 in a
        // full line of four, but 1 in a last line of two.
        if (corner % 2 == 1) column = lineColumns - column - 1;
        if (corner >= 2) row = lineRows - row - 1;
        const float x = (inLastLine ? lastX : startX) + (cell.x + spacing.x) * column;
        const float y = (inLastLine ? lastY : startY) + (cell.y + spacing.y) * row;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, x, cell.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, y, cell.y);
    }
}

}  // namespace framework

#pragma once

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace framework {

// A grid that takes its rows and columns from the number of active children and can stretch its
// cells to fill its rectangle. It does all its work in the vertical input pass; counts below 1
// count as 1.
class FlexibleGridLayout : public engine::ui::LayoutGroup {
public:
    enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };

    FitType GetFitType() const { return _fitType; }
    void SetFitType(FitType type);
    int Rows() const { return _rows; }
    void SetRows(int rows);
    int Columns() const { return _columns; }
    void SetColumns(int columns);
    engine::Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(engine::Vector2 size);
    engine::Vector2 Spacing() const { return _spacing; }
    void SetSpacing(engine::Vector2 spacing);
    // Stretch the cell width (height) to fill the rectangle; the square fits turn both on.
    bool FitX() const { return _fitX; }
    bool FitY() const { return _fitY; }
    void SetFit(bool fitX, bool fitY);

    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

private:
    int AtLeastOne(int count, const char* what);

    FitType _fitType = FitType::Uniform;
    int _rows = 1;
    int _columns = 1;
    engine::Vector2 _cellSize{100, 100};
    engine::Vector2 _spacing{0, 0};
    bool _fitX = false;
    bool _fitY = false;
    bool _warnedCount = false;
};

}  // namespace framework

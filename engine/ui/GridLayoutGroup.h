// Children in a grid of equal cells, filled row by row (or column by column) from a start corner.
// The number of cells per row follows from the width (flexible) or is fixed by a column or row
// count. Children are sized to the cell. Main thread only.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const Vector2& cellSize() const { return _cellSize; }
    void SetCellSize(const Vector2& value) { SetProperty(_cellSize, value); }
    const Vector2& spacing() const { return _spacing; }
    void SetSpacing(const Vector2& value) { SetProperty(_spacing, value); }
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner value) { SetProperty(_startCorner, value); }
    Axis startAxis() const { return _startAxis; }
    void SetStartAxis(Axis value) { SetProperty(_startAxis, value); }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint value) { SetProperty(_constraint, value); }
    int constraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int value) { SetProperty(_constraintCount, value < 1 ? 1 : value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine::ui

// Children of different sizes placed left to right in rows, a new row begun when the next child
// (and a spacing after it) would overflow the group's width less its right padding; the group's
// height becomes the rows' height. Children keep their own sizes: the cell size only feeds the
// layout sizes the group reports and the start offset. Both placement passes (horizontal and
// vertical) run the same placement, so they agree. Scene component, main thread only.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace corvalin {

class FlowLayoutGroup : public engine::ui::LayoutGroup {
public:
    FlowLayoutGroup() = default;
    FlowLayoutGroup(engine::Vector2 cellSize, engine::Vector2 spacing) : _cellSize(cellSize), _spacing(spacing) {}
    FlowLayoutGroup(const FlowLayoutGroup& other) = default;

    const engine::Vector2& CellSize() const { return _cellSize; }
    const engine::Vector2& Spacing() const { return _spacing; }
    // Scene settings.
    void SetCellSize(const engine::Vector2& value) { SetProperty(_cellSize, value); }
    void SetSpacing(const engine::Vector2& value) { SetProperty(_spacing, value); }

    // Cells of the nominal size that fit across (down) the group, at least 1.
    int HorizontalCellCount() const;
    int VerticalCellCount() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxises(); }
    void SetLayoutVertical() override { SetCellsAlongAxises(); }

private:
    void SetCellsAlongAxises();

    engine::Vector2 _cellSize{100, 100};
    engine::Vector2 _spacing{0, 0};
    int _cellsPerMainAxis = 0;
    int _actualCellCountX = 0;
    int _actualCellCountY = 0;
    float _totalWidth = 0;
    float _totalHeight = 0;
    float _lastMaxHeight = 0;
};

}  // namespace corvalin

/*
 * Reports layout sizes computed from the nominal cell, then places the children by their own
 * rectangles in a row-wrapping pass. The cell counts only shape the block whose start offset is
 * asked for; from there the children's real widths decide the row breaks. The running totals are
 * members but restart at zero in each pass, so nothing carries over from the previous one.
 */
#include "ui/widgets/FlowLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace corvalin {

namespace {

int CellsThatFit(float length, float padding, float cell, float spacing) {
    return std::max(1, static_cast<int>(std::floor((spacing + (length - padding) + 0.001f) / (spacing + cell))));
}

}  // namespace

int FlowLayoutGroup::HorizontalCellCount() const {
    const float width = rectTransform() ? rectTransform()->rect().width : 0;
    return CellsThatFit(width, static_cast<float>(padding().horizontal()), _cellSize.x, _spacing.x);
}

int FlowLayoutGroup::VerticalCellCount() const {
    const float height = rectTransform() ? rectTransform()->rect().height : 0;
    return CellsThatFit(height, static_cast<float>(padding().vertical()), _cellSize.y, _spacing.y);
}

void FlowLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const float count = static_cast<float>(rectChildren().size());
    // Prefers a roughly square grid: 10 children give ceil(3.16) = 4 columns.
    const int preferredColumns = static_cast<int>(std::ceil(std::sqrt(count)));
    const float padding = static_cast<float>(this->padding().horizontal());
    // The minimum is one column and the preferred width all of them, without a trailing gap: cell
    // 100, spacing 10 and 4 columns give padding + 430.
    SetLayoutInputForAxis(padding - _spacing.x + (_spacing.x + _cellSize.x),
                          padding - _spacing.x + (_spacing.x + _cellSize.x) * static_cast<float>(preferredColumns), -1,
                          0);
}

void FlowLayoutGroup::CalculateLayoutInputVertical() {
    const float height = _cellSize.y + static_cast<float>(padding().vertical());
    SetLayoutInputForAxis(height, height, -1, 1);
}

void FlowLayoutGroup::SetCellsAlongAxises() {
    engine::RectTransform* own = rectTransform();
    if (!own) return;
    const float width = own->rect().width;
    const std::vector<engine::RectTransform*>& children = rectChildren();
    const int count = static_cast<int>(children.size());

    // The sum is tested first because CellsThatFit divides by it.
    _cellsPerMainAxis = _cellSize.x + _spacing.x > 0 ? HorizontalCellCount() : INT_MAX;
    const int rows = _cellSize.y + _spacing.y > 0 ? VerticalCellCount() : INT_MAX;
    _actualCellCountX = std::clamp(_cellsPerMainAxis, 1, std::max(count, 1));
    const int rowsNeeded = static_cast<int>(std::ceil(static_cast<double>(count) / _cellsPerMainAxis));
    _actualCellCountY = std::clamp(rows, 1, std::max(rowsNeeded, 1));
    const float requiredX = (_cellSize.x + _spacing.x) * static_cast<float>(_actualCellCountX) - _spacing.x;
    const float requiredY = (_cellSize.y + _spacing.y) * static_cast<float>(_actualCellCountY) - _spacing.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);

    _totalWidth = 0;
    _totalHeight = 0;
    _lastMaxHeight = 0;
    const float rightEdge = width - static_cast<float>(padding().right);
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* child = children[static_cast<std::size_t>(i)];
        const engine::Rect size = child->rect();
        SetChildAlongAxis(child, 0, startX + _totalWidth, size.width);
        SetChildAlongAxis(child, 1, startY + _totalHeight, size.height);
        _totalWidth += size.width + _spacing.x;
        _lastMaxHeight = std::max(_lastMaxHeight, size.height);
        if (i + 1 < count) {
            const float next = children[static_cast<std::size_t>(i + 1)]->rect().width;
            // With spacing 10, a right edge of 300 and children 140 wide, the second fits since
            // 150 + 140 + 10 is not above 300; the third starts a new row.
            if (_totalWidth + next + _spacing.x > rightEdge) {
                _totalWidth = 0;
                _totalHeight += _lastMaxHeight + _spacing.y;
                _lastMaxHeight = 0;
            }
        }
    }
    // The loop adds a row's height only when it wraps, so the last row is added here.
    own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, _totalHeight + _lastMaxHeight);
}

}  // namespace corvalin

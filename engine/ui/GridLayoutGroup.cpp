/*
 * Arranges children in equal cells, in steps that build on each other. The input methods turn the
 * child count and the constraint into the space the grid asks for on each axis. The horizontal
 * layout pass then sizes the children, and the vertical pass places them on both axes. With a
 * flexible constraint the row count depends on the current width, so the width must be settled
 * before the vertical steps run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }

// Cells that fit along an axis of `length` (at least 1; unlimited for a cell of no extent).
int CellsThatFit(float length, float padding, float cell, float spacing) {
    // Avoids dividing by zero or a negative step. With unlimited columns, a horizontal fill puts
    // all children in one row.
    if (cell + spacing <= 0) return INT_MAX;
    // One spacing is added because n cells have only n - 1 gaps: a length of 320 without padding,
    // with cells of 100 and spacing 10, gives 330 / 110 = 3. The 0.001 keeps rounding from losing
    // a cell that fits exactly.
    return Mathf::Max(1, FloorToInt((length - padding + spacing + 0.001f) / (cell + spacing)));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Seven children in three rows need ceil(2.333 - 0.001) = 3 columns. Six need ceil(2 -
        // 0.001) = 2, the small subtraction absorbing rounding error.
        minColumns = preferredColumns = CeilToInt(static_cast<float>(count) / _constraintCount - 0.001f);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: ten children ask for ceil(3.16) = 4 columns.
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    const float padding = static_cast<float>(this->padding().horizontal());
    // Each column brings one spacing and the last one is taken back: three cells of 100 with
    // spacing 10 need 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          padding + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(static_cast<float>(count) / _constraintCount - 0.001f);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        const float width = rectTransform() ? rectTransform()->rect().width : 0;
        const int columns = CellsThatFit(width, static_cast<float>(padding().horizontal()), _cellSize.x, _spacing.x);
        minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(columns));
    }
    const float space = static_cast<float>(padding().vertical()) + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const std::vector<RectTransform*>& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes on the horizontal pass; positions (both axes) on the vertical one.
        for (RectTransform* child : children) {
            // Both anchors sit at the same point, so the size delta is the child's size itself and
            // does not vary with the parent's.
            child->SetAnchorMin(Vector2::up());
            child->SetAnchorMax(Vector2::up());
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    const RectTransform* own = rectTransform();
    // An empty grid must stop here, since the clamps below need an upper bound of at least 1.
    if (!own || count == 0) return;
    const Rect rect = own->rect();
    int columns = 1, rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _constraintCount;
        // Integer division rounded up: seven children in three columns give 2 + 1 = 3 rows.
        if (count > columns) rows = count / columns + (count % columns > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
        if (count > rows) columns = count / rows + (count % rows > 0 ? 1 : 0);
    } else {
        columns = CellsThatFit(rect.width, static_cast<float>(padding().horizontal()), _cellSize.x, _spacing.x);
        rows = CellsThatFit(rect.height, static_cast<float>(padding().vertical()), _cellSize.y, _spacing.y);
    }
    // Decodes the corner from its enumerator order, so that order must stay: LowerRight is 3,
    // giving 1 for right and 1 for lower.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis = 0, usedX = 0, usedY = 0;
    if (_startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        // Only occupied cells count towards the aligned block: two children in a grid three
        // columns wide use 2, so centring ignores the empty third column.
        usedX = Mathf::Clamp(columns, 1, count);
        usedY = Mathf::Clamp(rows, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
    } else {
        perMainAxis = rows;
        usedY = Mathf::Clamp(rows, 1, count);
        usedX = Mathf::Clamp(columns, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
    }
    const Vector2 required(usedX * _cellSize.x + (usedX - 1) * _spacing.x,
                           usedY * _cellSize.y + (usedY - 1) * _spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        // With three cells per row, child 4 lands at x = 1, y = 1; a vertical fill swaps the roles
        // of remainder and quotient.
        int x = _startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = _startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Starting from the right or the bottom mirrors the index within the used cells: with
        // three columns, column 0 becomes 2.
        if (cornerX == 1) x = usedX - 1 - x;
        if (cornerY == 1) y = usedY - 1 - y;
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
    }
}

}  // namespace engine::ui

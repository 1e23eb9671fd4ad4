// Children in one row or one column, `spacing` apart. Per axis: with child control the group sets
// the children's sizes from their layout sizes (minimum, preferred, then a share of the leftover by
// flexibility), without it the children keep their own sizes; force-expand makes every child at
// least flexible 1, so leftover space is shared out. Across the row (or column) each child fills the
// space up to its preferred size, or all of it when flexible. Main thread only.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float value) { SetProperty(_spacing, value); }
    bool childForceExpandWidth() const { return _forceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { SetProperty(_forceExpandWidth, value); }
    bool childForceExpandHeight() const { return _forceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { SetProperty(_forceExpandHeight, value); }
    bool childControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool value) { SetProperty(_controlWidth, value); }
    bool childControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool value) { SetProperty(_controlHeight, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    ChildSizes GetChildSizes(const RectTransform* child, int axis) const;

    float _spacing = 0;
    bool _forceExpandWidth = true;
    bool _forceExpandHeight = true;
    bool _controlWidth = true;
    bool _controlHeight = true;
};

}  // namespace engine::ui

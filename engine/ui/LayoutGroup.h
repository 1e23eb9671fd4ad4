// Base of the layout groups, which place the children of their rectangle: padding inside the
// rectangle, where the children's block sits in the space left (child alignment), the children taken
// part (active, with a RectTransform, not ignoring layout), and the helpers a group's passes use.
// Custom groups (the system's flow layout) derive from it. Main thread only.
//
// A group is a layout element (its totals are its sizes) and a layout controller. It marks its
// layout for rebuild when enabled or disabled, when a property changes, when its set of laid-out
// children changes or a child moved out or in (checked once a frame) and, as a root group, when its
// own rectangle is resized.
// Subclasses that override OnEnable, OnDisable or OnRectTransformDimensionsChange call the base.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& value) { SetProperty(_padding, value); }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor value) { SetProperty(_childAlignment, value); }

    RectTransform* rectTransform() const;
    // The children laid out, in order; collected by CalculateLayoutInputHorizontal, so valid during
    // a layout pass.
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

    // Collects the children. Subclasses call the base first.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return GetTotalMinSize(0); }
    float preferredWidth() const override { return GetTotalPreferredSize(0); }
    float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
    float minHeight() const override { return GetTotalMinSize(1); }
    float preferredHeight() const override { return GetTotalPreferredSize(1); }
    float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
    int layoutPriority() const override { return 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    // Marks the layout when the laid-out children changed since the last check (CanvasUpdate).
    void CheckChildren();

protected:
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // 0, 0.5 or 1: where the block sits along the axis (left to right, top to bottom).
    float GetAlignmentOnAxis(int axis) const;
    // Offset from the rectangle's left (axis 0) or top (axis 1) edge of a block that needs
    // `requiredSpaceWithoutPadding`, after padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child `pos` from the left or top edge, keeping or setting its size on that axis.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    void SetDirty();
    template <typename T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    std::vector<int> LaidOutChildren() const;
    bool isRootLayoutGroup() const;

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;
    Vector2 _totalMin, _totalPreferred, _totalFlexible;
    std::vector<int> _childrenSeen;
    std::uint64_t _childrenChangesSeen = 0;
};

}  // namespace engine::ui

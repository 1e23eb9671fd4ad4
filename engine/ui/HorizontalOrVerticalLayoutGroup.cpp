/*
 * Measures and places the children of a row or column, with the same two functions serving both
 * directions: `isVertical` says which way the children stack, `axis` which dimension is being
 * worked on. CalcAlongAxis stores totals that SetChildrenAlongAxis reads back, so it must have run
 * for that axis first. Both take each child's numbers from GetChildSizes and walk the list that
 * the base collects in its horizontal input pass.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const RectTransform* child, int axis) const {
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _forceExpandWidth : _forceExpandHeight;
    ChildSizes sizes;
    // An uncontrolled child counts with its current size as both minimum and preferred, so the
    // distribution never squeezes its slot.
    if (!control) {
        sizes.min = sizes.preferred = child->sizeDelta()[axis];
    } else {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows while they keep their size. A
    // flexible size of 3 stays 3.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction: widths in a column, heights in a row.
    // Sizes are then maximised instead of summed.
    const bool across = isVertical != (axis == 1);
    for (const RectTransform* child : rectChildren()) {
        const ChildSizes s = GetChildSizes(child, axis);
        if (across) {
            totalMin = std::max(s.min + combinedPadding, totalMin);
            totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + _spacing;
            totalPreferred += s.preferred + _spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop added one spacing per child, but n children have n - 1 gaps. Without children the
    // total must stay at the bare padding.
    if (!across && !rectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* own = rectTransform();
    if (!own) return;
    const float size = own->rect().size()[axis];
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    if (isVertical != (axis == 1)) {
        const float inner = size - combinedPadding;
        for (RectTransform* child : rectChildren()) {
            const ChildSizes s = GetChildSizes(child, axis);
            // With size 200, padding 20, minimum 50 and preferred 100, an inflexible child gets
            // 100 and a flexible one the inner 180.
            const float required = Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its slot: 40 wide in a slot of
                // 100, centred, it moves 30 further.
                SetChildAlongAxis(child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float perFlexible = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Nobody takes the surplus, so the whole block is aligned in it. Padding is taken off
        // because GetStartOffset adds it again.
        if (GetTotalFlexibleSize(axis) == 0) {
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        } else if (GetTotalFlexibleSize(axis) > 0) {
            perFlexible = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minToPreferred = 0;
    // Guards the division. Between the totals, children grow in step: minimum 100, preferred 200
    // and size 150 give 0.5. Below the minimum it stays 0 and the children overflow.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minToPreferred = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                        (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (RectTransform* child : rectChildren()) {
        const ChildSizes s = GetChildSizes(child, axis);
        // A surplus of 60 over flexible sizes 1 and 2 gives 20 per unit, so the children gain 20
        // and 40.
        const float childSize = Mathf::Lerp(s.min, s.preferred, minToPreferred) + s.flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            SetChildAlongAxis(child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
        }
        pos += childSize + _spacing;
    }
}

}  // namespace engine::ui

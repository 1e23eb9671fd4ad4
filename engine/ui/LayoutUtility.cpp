/*
 * Reduces the layout elements on one object to a single number per size and axis. The public
 * functions differ only in the getter they pass to LayoutProperty, which does the choosing, with 0
 * as the fallback.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/kernel/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// If priority 1 answers -1 and priority 0 answers 120, the result is 120; if priority 1 answers
// 50, it is 50 although smaller. Two elements of equal priority answering 80 and 120 give 120.
template <typename Getter>
float LayoutProperty(const RectTransform* rect, Getter get, float fallback) {
    if (!rect || !rect->gameObject()) return fallback;
    float value = fallback;
    int priority = std::numeric_limits<int>::min();
    for (ILayoutElement* element : rect->gameObject()->GetComponents<ILayoutElement>()) {
        const auto* component = dynamic_cast<const Component*>(element);
        if (component && !component->isActiveAndEnabled()) continue;
        const int p = element->layoutPriority();
        if (p < priority) continue;
        const float v = get(*element);
        // Skipped before the priority is raised, so an element without an opinion does not shut
        // out those below it.
        if (v < 0) continue;
        if (p > priority) {
            priority = p;
            value = v;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred =
        axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                  : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // The two values may come from different elements: a minimum of 100 with a preferred size of
    // 60 gives 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine::ui

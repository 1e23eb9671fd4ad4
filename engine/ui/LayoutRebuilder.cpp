/*
 * Queues layout roots and rebuilds them with two tree walks, Calculate and Control, each run once
 * per axis with a different call. MarkLayoutForRebuild climbs to the root and queues it once;
 * RebuildPending empties the queue and hands each surviving root to ForceRebuildLayoutImmediate.
 * The queues and the rebuild depth live in one shared state, which decides where a new mark goes.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/kernel/Debug.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct LayoutRebuilderState {
    // Held as Ref because a rectangle can be destroyed between its mark and the rebuild;
    // RebuildPending skips those that yield null.
    std::vector<Ref<RectTransform>> pending;
    std::vector<Ref<RectTransform>> next;  // marked during a rebuild
    // A depth, not a flag: a rebuild forced from within another must not end the outer one's
    // state.
    int rebuilding = 0;
};

LayoutRebuilderState& layoutRebuilderState() {
    static LayoutRebuilderState state;
    return state;
}

// Items that are not components are dropped here, as their enabled state cannot be asked.
template <typename T>
std::vector<T*> Enabled(const RectTransform* rect) {
    std::vector<T*> result;
    for (T* item : rect->gameObject()->GetComponents<T>()) {
        const auto* component = dynamic_cast<const Component*>(item);
        if (component && component->isActiveAndEnabled()) result.push_back(item);
    }
    return result;
}

bool HasLayoutGroup(const RectTransform* rect) { return rect && !Enabled<ILayoutGroup>(rect).empty(); }

bool HasController(const RectTransform* rect) { return rect && !Enabled<ILayoutController>(rect).empty(); }

RectTransform* ChildRect(const RectTransform* rect, std::size_t i) {
    return dynamic_cast<RectTransform*>(rect->GetChild(i));
}

// Input passes run bottom up; a subtree without layout elements or a group is skipped.
template <typename F>
void Calculate(RectTransform* rect, F&& call) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return;
    const std::vector<ILayoutElement*> elements = Enabled<ILayoutElement>(rect);
    if (elements.empty() && !HasLayoutGroup(rect)) return;
    // Children first, because a group adds up the sizes its children have just calculated.
    for (std::size_t i = 0; i < rect->childCount(); ++i) Calculate(ChildRect(rect, i), call);
    for (ILayoutElement* element : elements) call(*element);
}

// Placement passes run top down: self controllers, then the others, then the children.
template <typename F>
void Control(RectTransform* rect, F&& call) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return;
    const std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(rect);
    // The walk ends at a rectangle without an enabled controller. Layouts below it are roots of
    // their own, since the climb in MarkLayoutForRebuild stops there too.
    if (controllers.empty()) return;
    // A self controller changes the rectangle's own size, which a group on the same object reads
    // when it places the children.
    for (ILayoutController* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c)) call(*c);
    }
    for (ILayoutController* c : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(c)) call(*c);
    }
    for (std::size_t i = 0; i < rect->childCount(); ++i) Control(ChildRect(rect, i), call);
}

void AddOnce(std::vector<Ref<RectTransform>>& list, RectTransform* rect) {
    if (std::find(list.begin(), list.end(), rect) == list.end()) list.emplace_back(rect);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || !rect->gameObject()->activeInHierarchy()) return;
    RectTransform* root = rect;
    // For a label in a row group, inside a column group, on a plain panel, the climb ends at the
    // column.
    while (auto* parent = dynamic_cast<RectTransform*>(root->parent())) {
        if (!HasLayoutGroup(parent)) break;
        root = parent;
    }
    // No group above and no controller on the rectangle itself: a rebuild would place nothing.
    if (root == rect && !HasController(root)) return;
    CanvasUpdate::EnsureInstalled();
    AddOnce(layoutRebuilderState().rebuilding > 0 ? layoutRebuilderState().next : layoutRebuilderState().pending, root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    // Lowers the depth even when a layout call throws, so that later marks are not taken for marks
    // made during a rebuild.
    struct Guard {
        Guard() { ++layoutRebuilderState().rebuilding; }
        ~Guard() { --layoutRebuilderState().rebuilding; }
    } guard;
    // Widths are settled before any height is calculated, so an element can derive its height from
    // its final width.
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::RebuildPending() {
    LayoutRebuilderState& state = layoutRebuilderState();
    std::vector<Ref<RectTransform>> roots;
    // Works on a local list, so the loop is unaffected by whatever happens to the pending queue
    // meanwhile.
    roots.swap(state.pending);
    for (const Ref<RectTransform>& root : roots) {
        RectTransform* rect = root.get();
        if (!rect) continue;
        try {
            ForceRebuildLayoutImmediate(rect);
        } catch (...) {
            Debug::LogException(std::current_exception());  // one broken layout spares the others
        }
    }
    // Marks made during a rebuild move over only after the loop, and so wait for the next call.
    // This includes marks from rebuilds forced directly since the last call.
    for (const Ref<RectTransform>& later : state.next) {
        if (RectTransform* rect = later.get()) AddOnce(state.pending, rect);
    }
    state.next.clear();
}

bool LayoutRebuilder::isRebuilding() { return layoutRebuilderState().rebuilding > 0; }

// Marks still waiting in `next` are not counted.
std::size_t LayoutRebuilder::pendingCount() { return layoutRebuilderState().pending.size(); }

void LayoutRebuilder::Clear() {
    layoutRebuilderState().pending.clear();
    layoutRebuilderState().next.clear();
}

}  // namespace engine::ui

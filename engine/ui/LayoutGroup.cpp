/*
 * Gathers the children that take part, keeps the totals a subclass computes, and turns padding and
 * alignment into positions for them. The child list is filled by the horizontal input pass and
 * reused by the later passes of the same rebuild. That pass also records a snapshot of the
 * children, which CheckChildren compares with the present state to decide whether the layout must
 * be marked again.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Null covers children whose cast to RectTransform failed. One enabled element with ignoreLayout
// is enough to leave the child out; a disabled one has no say.
bool TakesPart(const RectTransform* child) {
    if (!child || !child->gameObject()->activeInHierarchy()) return false;
    for (const LayoutElement* element : child->gameObject()->GetComponents<LayoutElement>()) {
        if (element->enabled() && element->ignoreLayout()) return false;
    }
    return true;
}

}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Ids in sibling order, so a mere reordering also compares as different, and the stored snapshot
// holds no pointers to children that may be destroyed.
std::vector<int> LayoutGroup::LaidOutChildren() const {
    std::vector<int> ids;
    const Transform* own = transform();
    for (std::size_t i = 0; own && i < own->childCount(); ++i) {
        const auto* child = dynamic_cast<const RectTransform*>(own->GetChild(i));
        if (TakesPart(child)) ids.push_back(child->GetInstanceID());
    }
    return ids;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    const Transform* own = transform();
    for (std::size_t i = 0; own && i < own->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(own->GetChild(i));
        if (TakesPart(child)) _rectChildren.push_back(child);
    }
    // Recorded together with the collection, so that CheckChildren does not mark again for changes
    // this pass has already taken in.
    _childrenSeen = LaidOutChildren();
    _childrenChangesSeen = gameObject()->childrenChanges();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The anchor is read as a cell of a 3 by 3 grid counted row by row: 5 is column 2, row 1,
    // giving 1 horizontally and 0.5 vertically.
    const int anchor = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float required = requiredSpaceWithoutPadding + padding;
    const RectTransform* own = rectTransform();
    const float available = own ? own->rect().size()[axis] : 0;
    // Width 200, padding 10 on both sides and a block of 80 leave 100, so a centred block starts
    // at 10 + 50 = 60. If the block is too large the surplus is negative, and centre or end
    // alignment moves the start back.
    const float surplus = available - required;
    const float start = static_cast<float>(axis == 0 ? _padding.left : _padding.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

bool LayoutGroup::isRootLayoutGroup() const {
    const Transform* parent = transform() ? transform()->parent() : nullptr;
    if (!parent) return true;
    for (ILayoutGroup* group : parent->gameObject()->GetComponents<ILayoutGroup>()) {
        const auto* component = dynamic_cast<const Component*>(group);
        if (component && component->isActiveAndEnabled()) return false;
    }
    return true;
}

void LayoutGroup::SetDirty() {
    if (!isActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
    CanvasUpdate::Register(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // Marks directly below, because SetDirty does nothing once the component no longer counts as
    // active and enabled.
    CanvasUpdate::Unregister(this);
    // No longer a group: what is around it lays out again.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A nested group is resized by its parent's placement, and the same pass then goes on to place
    // its children, so it needs no mark.
    if (isRootLayoutGroup()) SetDirty();
}

void LayoutGroup::CheckChildren() {
    if (!isActiveAndEnabled()) return;
    const std::uint64_t changes = gameObject()->childrenChanges();
    // The counter catches a child that left and returned between checks, leaving equal ids; the
    // ids catch a child whose activity or ignoreLayout changed.
    if (changes != _childrenChangesSeen || LaidOutChildren() != _childrenSeen) {
        _childrenSeen = LaidOutChildren();
        _childrenChangesSeen = changes;
        SetDirty();
    }
}

}  // namespace engine::ui

/*
 * Places a rectangle inside its parent's by fractions and offsets, and passes size changes down
 * the tree. Rectangles are computed on each request, walking up through the parents, so only the
 * layout fields and the local position are state. Setters that alter the layout go through
 * ChangeLayout, which reads the anchored position, applies the change, restores that position and
 * hands the old rectangle to AfterResize. From there AfterResize and ParentResized call each other
 * down the children, and each changed object is notified once its children are done.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    return parentRect ? parentRect->rect() : Rect();
}

// Example along x: parent width 200, anchors 0.25 and 0.75 and a sizeDelta of 20 give a width of
// 200 * 0.5 + 20 = 120; with pivot 0.5 the rectangle starts at x = -60.
Rect RectTransform::RectFor(const Rect& parentRect) const {
    const Vector2 size = Vector2::Scale(parentRect.size(), _anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

// The point, in the parent's space, from which anchoredPosition is measured: the pivot's fraction
// of the way between the two anchors. For a parent from -100 to 100, anchors 0.25 and 0.75 lie at
// -50 and 50, so pivot 0.5 gives 0.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 low = parentRect.position() + Vector2::Scale(parentRect.size(), _anchorMin);
    const Vector2 high = parentRect.position() + Vector2::Scale(parentRect.size(), _anchorMax);
    return low + Vector2::Scale(high - low, _pivot);
}

Rect RectTransform::rect() const { return RectFor(ParentRect()); }

Vector2 RectTransform::anchoredPosition() const {
    return Vector2(localPosition()) - AnchorReference(ParentRect());
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 xy = anchoredPosition();
    return {xy.x, xy.y, localPosition().z};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetLocalXY(const Vector2& xy) {
    const Vector3& now = localPosition();
    if (now.x != xy.x || now.y != xy.y) SetLocalPosition({xy.x, xy.y, now.z});
}

// The anchored position and the old rectangle must be read before the change runs, because both
// are derived from the fields it alters. The parent's rectangle does not depend on those fields,
// so one reading serves both sides.
template <typename F>
void RectTransform::ChangeLayout(F&& change) {
    const Rect parentRect = ParentRect();
    const Vector2 anchored = Vector2(localPosition()) - AnchorReference(parentRect);
    const Rect oldRect = RectFor(parentRect);
    change();
    // The position is settled before AfterResize, so components that hear of the resize already
    // see this element in its new place.
    SetLocalXY(AnchorReference(parentRect) + anchored);
    AfterResize(oldRect);
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    ChangeLayout([&] { _anchorMin = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    ChangeLayout([&] { _anchorMax = value; });
}

void RectTransform::SetPivot(const Vector2& value) {
    ChangeLayout([&] { _pivot = value; });
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    ChangeLayout([&] { _sizeDelta = value; });
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    SetLocalXY(AnchorReference(ParentRect()) + value);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    const Vector2 xy = AnchorReference(ParentRect()) + Vector2(value);
    SetLocalPosition({xy.x, xy.y, value.z});
}

// Moves the lower-left corner and leaves the upper-right one where it is. With pivot 0.5,
// sizeDelta 100 and anchored position 0, going from -50 to -30 makes offset 20: sizeDelta becomes
// 80 and the anchored position 10, so the upper offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 offset = value - offsetMin();
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(offset, Vector2::one() - _pivot);
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - offsetMax();
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(offset, _pivot);
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    const Matrix4x4 toWorld = localToWorldMatrix();
    for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
}

// Solves RectFor for sizeDelta: with a parent 200 wide and anchors 0.25 and 0.75, a size of 120
// needs a delta of 120 - 100 = 20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parentRect = ParentRect();
    Vector2 delta = _sizeDelta;
    delta[i] = size - parentRect.size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float anchor = far ? 1.0f : 0.0f;
    Vector2 anchored = anchoredPosition();
    // One ChangeLayout call for all three fields, so children and listeners see one resize instead
    // of three.
    ChangeLayout([&] {
        _anchorMin[i] = anchor;
        _anchorMax[i] = anchor;
        _sizeDelta[i] = size;
    });
    // Places the pivot so that the near side of the rectangle sits at the inset. Right edge, inset
    // 10, size 50, pivot 0.5: -10 - 25 = -35, which puts the right side at -10. The other axis
    // keeps the value read above.
    anchored[i] = far ? -inset - size * (1 - _pivot[i]) : inset + size * _pivot[i];
    SetAnchoredPosition(anchored);
}

void RectTransform::AfterResize(const Rect& oldRect) {
    // Ends the recursion where nothing changed. The comparison includes x and y, so a new pivot
    // counts as a change even at the same size.
    if (rect() == oldRect) return;
    // Children first: each keeps its anchored position against this rectangle as it was.
    for (std::size_t i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->ParentResized(oldRect);
    }
    NotifyDimensionsChanged();
}

// Runs when the parent already has its new rectangle, so the old one is passed in to recover the
// anchored position. A child anchored at the right of a centred parent 200 wide, at local x 90,
// has anchored x -10; when the parent grows to 300 it moves to 150 - 10 = 140.
void RectTransform::ParentResized(const Rect& oldParentRect) {
    const Vector2 anchored = Vector2(localPosition()) - AnchorReference(oldParentRect);
    const Rect oldRect = RectFor(oldParentRect);
    SetLocalXY(AnchorReference(ParentRect()) + anchored);
    AfterResize(oldRect);
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject* object = gameObject();
    if (!object || !object->activeInHierarchy()) return;
    // Collected first, so a handler that adds or removes components does not disturb the loop;
    // each reference is checked again just before its call.
    std::vector<Ref<Component>> listeners;
    for (const auto& component : object->components()) {
        if (component.get() != this) listeners.emplace_back(component.get());
    }
    for (const Ref<Component>& listener : listeners) {
        if (Component* c = listener.get()) Runtime::SafeCall(c, &Component::OnRectTransformDimensionsChange);
    }
}

}  // namespace engine

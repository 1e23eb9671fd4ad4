// The transform of a UI element: a rectangle placed relative to its parent's rectangle. Main thread
// only.
//
// The rectangle's corners in the parent are anchored at fractions of the parent's rectangle
// (anchorMin, anchorMax); sizeDelta is what the rectangle adds to the distance between its anchors,
// and the pivot (a fraction of the rectangle) is the point that anchoredPosition places relative to
// the anchors. rect() is the rectangle in the element's own local space, around the pivot. A parent
// that is not a RectTransform counts as a zero-size rectangle at its origin.
//
// The local position is the stored truth (as for every transform); anchoredPosition is derived from
// it. Setting anchors, pivot or sizeDelta keeps anchoredPosition. When a rectangle changes size, its
// RectTransform children keep their anchoredPosition (and stretch with it where their anchors are
// apart), and every component on each object whose rectangle changed hears
// OnRectTransformDimensionsChange (children first, while the object is active in the hierarchy).
// Re-parenting keeps the local position and sends no notice.
#pragma once

#include <array>

#include "engine/kernel/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    const Vector2& anchorMin() const { return _anchorMin; }
    const Vector2& anchorMax() const { return _anchorMax; }
    const Vector2& pivot() const { return _pivot; }
    const Vector2& sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetPivot(const Vector2& value);
    void SetSizeDelta(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    void SetAnchoredPosition3D(const Vector3& value);
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    // The rectangle in local space: x, y is its lower-left corner relative to the pivot.
    Rect rect() const;

    // Corners in local and world space, in this order: bottom-left, top-left, top-right,
    // bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // Makes the rectangle `size` long along one axis, keeping anchors and pivot position.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` from it and `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

private:
    Rect ParentRect() const;
    Rect RectFor(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void SetLocalXY(const Vector2& xy);
    // Runs `change` on the layout fields, keeping anchoredPosition, then propagates a resize.
    template <typename F>
    void ChangeLayout(F&& change);
    void AfterResize(const Rect& oldRect);
    void ParentResized(const Rect& oldParentRect);
    void NotifyDimensionsChanged();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine

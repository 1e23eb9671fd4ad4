/*
 * Translates between where the content lies and a scroll value per axis by comparing both
 * rectangles in the viewport's local space. Scroll bars feed values in through listeners held only
 * while the component is enabled, and UpdateScrollbars writes the result back to them silently, so
 * the two directions do not chase each other. LateUpdate first applies the clamping, then compares
 * the outcome with what it saw last time and raises the event on a difference.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

// The listener tokens and the last seen state are left at their defaults: the tokens belong to
// listeners the source registered, and the copy has to detect changes from its own first frame.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      _content(other._content),
      _viewport(other._viewport),
      _horizontal(other._horizontal),
      _vertical(other._vertical),
      _movementType(other._movementType),
      _horizontalScrollbar(other._horizontalScrollbar),
      _verticalScrollbar(other._verticalScrollbar),
      _onValueChanged(other._onValueChanged) {}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* set = _viewport.get()) return set;
    return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = viewport();
    if (!view) return {};
    const Rect r = view->rect();
    return {r.min(), r.max()};
}

// The corners go through world space into the viewport's space, so the content may be scaled or
// nested deeper. A rotated content is measured by its axis-aligned box.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.get();
    const RectTransform* view = viewport();
    if (!content || !view) return {};
    std::array<Vector3, 4> corners;
    content->GetWorldCorners(corners);
    Vector2 min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector2 max(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    for (const Vector3& corner : corners) {
        const Vector2 p = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    // Content smaller than the view counts as the view's size, grown around the content's pivot.
    const Bounds viewBounds = ViewBounds();
    Vector2 size = max - min, center = (min + max) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewBounds.size()[axis] - size[axis];
        if (excess > 0) {
            // Example: view height 100, content height 60, pivot y 1. The excess of 40 moves the
            // centre down by 20, so the top edge stays and the added length lies below.
            center[axis] -= excess * (content->pivot()[axis] - 0.5f);
            size[axis] = viewBounds.size()[axis];
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

float ScrollRect::GetNormalizedPosition(int axis) const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    // Without hidden length there is nothing to divide by, so the result is one end or the other.
    // Otherwise, for a view from 0 to 100 and content from -50 to 250, the position is 50 / 200 =
    // 0.25.
    if (content.size()[axis] <= view.size()[axis]) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - content.min[axis]) / (content.size()[axis] - view.size()[axis]);
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// The reverse of GetNormalizedPosition: with a view from 0 to 100 and content 300 long, 0.25 puts
// the content's lower edge at 0 - 0.25 * 200 = -50. The value is not limited to 0..1 here; in
// Clamped mode LateUpdate pulls the content back on the axes that are switched on.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.get();
    if (!content) return;
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    const float contentMin = view.min[axis] - value * hidden;
    Vector2 anchored = content->anchoredPosition();
    const float wanted = anchored[axis] + contentMin - bounds.min[axis];
    if (std::abs(anchored[axis] - wanted) > 0.01f) {
        anchored[axis] = wanted;
        content->SetAnchoredPosition(anchored);
    }
    // Runs even when the move was too small to apply, so the bars show the position the content
    // really has.
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    const Bounds view = ViewBounds(), content = ContentBounds();
    const auto update = [&](Scrollbar* bar, int axis) {
        if (!bar) return;
        const float length = content.size()[axis];
        // A view of 100 over content of 300 gives a handle of one third. Missing content has
        // length 0 and gives a full-length handle.
        bar->SetSize(length > 0 ? Mathf::Clamp01(view.size()[axis] / length) : 1.0f);
        bar->SetValueWithoutNotify(GetNormalizedPosition(axis));
    };
    update(_horizontalScrollbar.get(), 0);
    update(_verticalScrollbar.get(), 1);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.get();
    if (!content) return;
    if (_movementType == MovementType::Clamped) {
        const Bounds view = ViewBounds(), bounds = ContentBounds();
        Vector2 offset;
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? _horizontal : _vertical)) continue;
            // ContentBounds is never shorter than the view, so a gap can open at one end only and
            // a single correction per axis is enough. Content starting at 20 in a view starting at
            // 0 is moved by -20.
            if (bounds.min[axis] > view.min[axis]) {
                offset[axis] = view.min[axis] - bounds.min[axis];
            } else if (bounds.max[axis] < view.max[axis]) {
                offset[axis] = view.max[axis] - bounds.max[axis];
            }
        }
        if (offset.sqrMagnitude() > 0) content->SetAnchoredPosition(content->anchoredPosition() + offset);
    }
    // Measured again because the clamping above may have moved the content.
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    const Vector2 position = content->anchoredPosition();
    if (view == _lastView && bounds == _lastContent && position == _lastPosition) return;
    // Stored before the event is raised, so if a listener scrolls the content, the next LateUpdate
    // sees that as a new change.
    _lastView = view;
    _lastContent = bounds;
    _lastPosition = position;
    UpdateScrollbars();
    _onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    // Must come before the reference is replaced, as the old bar could not be reached afterwards
    // and would go on moving the content. It detaches both bars, and Listen attaches both again.
    StopListening();
    _horizontalScrollbar = scrollbar;
    if (isActiveAndEnabled()) Listen();
    UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    StopListening();
    _verticalScrollbar = scrollbar;
    if (isActiveAndEnabled()) Listen();
    UpdateScrollbars();
}

// Call only when no listeners are held: a second call would overwrite the tokens, and the earlier
// listeners could no longer be removed. The lambdas capture this, so they must be gone before the
// component is.
void ScrollRect::Listen() {
    if (Scrollbar* bar = _horizontalScrollbar.get()) {
        _horizontalToken = bar->onValueChanged().AddListener([this](float v) { SetNormalizedPosition(v, 0); });
    }
    if (Scrollbar* bar = _verticalScrollbar.get()) {
        _verticalToken = bar->onValueChanged().AddListener([this](float v) { SetNormalizedPosition(v, 1); });
    }
}

void ScrollRect::StopListening() {
    if (Scrollbar* bar = _horizontalScrollbar.get()) bar->onValueChanged().RemoveListener(_horizontalToken);
    if (Scrollbar* bar = _verticalScrollbar.get()) bar->onValueChanged().RemoveListener(_verticalToken);
    _horizontalToken = _verticalToken = 0;
}

void ScrollRect::OnEnable() { Listen(); }

void ScrollRect::OnDisable() { StopListening(); }

// On a copy this has to happen before OnEnable, since Listen attaches to whichever bars the
// references name at that moment.
void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(_content);
    map.Remap(_viewport);
    map.Remap(_horizontalScrollbar);
    map.Remap(_verticalScrollbar);
}

}  // namespace engine::ui

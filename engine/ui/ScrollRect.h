// A scroll view: a content rectangle moved inside a viewport (its own rectangle unless one is set).
// The normalised position runs from 0 to 1 along each axis where the content is larger than the
// viewport: 0 shows the content's left (bottom) edge, 1 its right (top) edge; vertical 1 = top.
// Content smaller than the viewport counts as the viewport's size. Scroll bars, when set, follow the
// position and size, and move it when their value changes. There is no dragging on this platform:
// the system sets positions, and Clamped keeps the content inside the viewport at the end of each
// frame while the other movement types leave it where it was put. Main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PersistentEvent.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Scrollbar;

class ScrollRect : public Component {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The viewport set, or the scroll view's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }

    Scrollbar* horizontalScrollbar() const { return _horizontalScrollbar.get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* verticalScrollbar() const { return _verticalScrollbar.get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const { return GetNormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return GetNormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Raised at the end of a frame in which the position or the sizes changed.
    PersistentEvent<Vector2>& onValueChanged() { return _onValueChanged; }

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    ScrollRect() = default;
    // A copy listens to its own scroll bars once enabled.
    ScrollRect(const ScrollRect& other);

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    float GetNormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars();
    void Listen();
    void StopListening();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    Ref<Scrollbar> _horizontalScrollbar;
    Ref<Scrollbar> _verticalScrollbar;
    EventToken _horizontalToken = 0;
    EventToken _verticalToken = 0;
    PersistentEvent<Vector2> _onValueChanged;
    Bounds _lastView, _lastContent;
    Vector2 _lastPosition;
};

}  // namespace engine::ui

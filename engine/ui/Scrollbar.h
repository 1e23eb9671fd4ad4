// A scroll bar: a value from 0 to 1 (in steps when numberOfSteps > 1), the handle's share of the bar
// (size), and the handle rectangle, whose anchors follow both. Main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/PersistentEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Scrollbar : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // The value as shown: snapped to the nearest step when numberOfSteps > 1.
    float value() const;
    // Clamped to 0..1; raises onValueChanged with the new value when the shown value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return _size; }
    // Clamped to 0..1.
    void SetSize(float size);
    // 0 (or 1) for a continuous bar.
    int numberOfSteps() const { return _numberOfSteps; }
    void SetNumberOfSteps(int steps);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);
    RectTransform* handleRect() const { return _handleRect.get(); }
    void SetHandleRect(RectTransform* handle);

    PersistentEvent<float>& onValueChanged() { return _onValueChanged; }

    void RemapReferences(const CloneMap& map) override { map.Remap(_handleRect); }

private:
    void Set(float value, bool notify);
    void UpdateHandle();

    float _value = 0;
    float _size = 0.2f;
    int _numberOfSteps = 0;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _handleRect;
    PersistentEvent<float> _onValueChanged;
};

}  // namespace engine::ui

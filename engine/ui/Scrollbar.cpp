/*
 * Keeps a clamped raw value and shows it through a handle placed purely by its anchors. Readers
 * and listeners get the value rounded to the current steps, while the raw one stays stored.
 * Changes to the shown value, size, steps, direction or handle all end in UpdateHandle.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Scrollbar::value() const {
    if (_numberOfSteps <= 1) return _value;
    // Five steps make four intervals: a raw 0.3 becomes round(1.2) / 4 = 0.25.
    const float steps = static_cast<float>(_numberOfSteps - 1);
    return std::round(_value * steps) / steps;
}

void Scrollbar::SetValue(float value) { Set(value, true); }

void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::Set(float value, bool notify) {
    const float before = this->value();
    _value = Mathf::Clamp01(value);
    // Compares shown values: with five steps, going from 0.3 to 0.35 stores the new raw value but
    // stays at 0.25, so nothing is raised.
    if (this->value() == before) return;
    UpdateHandle();
    if (notify) _onValueChanged.Invoke(this->value());
}

void Scrollbar::SetSize(float size) {
    _size = Mathf::Clamp01(size);
    UpdateHandle();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    _numberOfSteps = steps < 0 ? 0 : steps;
    UpdateHandle();
}

void Scrollbar::SetDirection(Direction direction) {
    _direction = direction;
    UpdateHandle();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    UpdateHandle();
}

void Scrollbar::UpdateHandle() {
    RectTransform* handle = _handleRect.get();
    if (!handle) return;
    const int axis = (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1;
    const bool reverse = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    // The handle travels only the length it does not cover. Value 0.25 and size 0.2 give a
    // movement of 0.2: anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    const float movement = value() * (1 - _size);
    Vector2 low = handle->anchorMin(), high = handle->anchorMax();
    low[axis] = reverse ? 1 - movement - _size : movement;
    high[axis] = reverse ? 1 - movement : movement + _size;
    handle->SetAnchorMin(low);
    handle->SetAnchorMax(high);
}

}  // namespace engine::ui

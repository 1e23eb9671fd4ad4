/*
 * Turns a world x into a value and the value into a handle width, measuring the bar's corners
 * afresh at both steps; SetValue itself raises no event.
 */
#include "ui/widgets/VRProgressBar.h"

#include <algorithm>

#include "engine/kernel/Exceptions.h"

namespace corvalin {

void VRProgressBar::SetValueFromPoint(const engine::Vector3& point) {
    if (!_rectTransform) throw engine::NullReferenceException("VRProgressBar has no bar rectangle");
    _rectTransform->GetWorldCorners(_worldCorners);
    const float left = _worldCorners[0].x;
    const float right = _worldCorners[3].x;
    // With edges at x 2 and 6 and bounds 0 to 10, x 3 lies a quarter of the way along and gives
    // 2.5; SetValue clamps points beyond an edge.
    SetValue(_minValue + (point.x - left) / (right - left) * (_maxValue - _minValue));
}

void VRProgressBar::SetValue(float value) {
    _value = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (!_rectTransform || !handle) return;
    _rectTransform->GetWorldCorners(_worldCorners);
    const float worldWidth = _worldCorners[3].x - _worldCorners[0].x;
    const float filled = worldWidth * (_value - _minValue) / (_maxValue - _minValue);
    // The width was measured in world units, but the handle is sized in local ones.
    const engine::Vector3 local = _rectTransform->InverseTransformVector(engine::Vector3(filled, 0, 0));
    handle->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, local.x);
}

void VRProgressBar::ClickUp(const engine::RaycastHit& hit) {
    SetValueFromPoint(hit.point);
    OnScrollEvent.Invoke(_value);
}

}  // namespace corvalin

/*
 * Turns half the measured label width plus padding into layout widths, and fits the box collider
 * when the rectangle's dimensions change; components are looked up on the first enable, and the
 * dimension callback does nothing before that.
 */
#include "ui/widgets/FitTextWidth.h"

#include <cmath>

#include "engine/kernel/GameObject.h"

namespace corvalin {

void FitTextWidth::OnEnable() {
    if (!_initialized) {
        _boxCollider = GetComponent<engine::BoxCollider>();
        _transform = dynamic_cast<engine::RectTransform*>(transform());
        _layoutElement = GetComponent<engine::ui::LayoutElement>();
        _tmpText = gameObject()->GetComponentInChildren<engine::ui::Text>(true);
        _initialized = true;
    }
    UpdateSize();
}

void FitTextWidth::UpdateSize() {
    if (_tmpText) SetHalfWidth(_tmpText->textBounds().size.x / 2);
}

void FitTextWidth::SetHalfWidth(float value) {
    if (std::fabs(value - _halfWidth) <= CHANGE_THRESHOLD) return;
    _halfWidth = value;
    if (!_layoutElement) return;
    // Padding counts once per side: a text 2 wide with padding 0.25 gives (1 + 0.25) * 2 = 2.5.
    const float width = (_halfWidth + _padding) * 2;
    _layoutElement->SetMinWidth(width);
    _layoutElement->SetPreferredWidth(width);
}

void FitTextWidth::OnRectTransformDimensionsChange() {
    if (!_initialized || !_transform || !_boxCollider) return;
    const engine::Rect rect = _transform->rect();
    const engine::Vector2& pivot = _transform->pivot();
    // The rectangle's centre measured from its pivot: at width 4, a pivot x of 0 gives 2 and a
    // pivot x of 0.5 gives 0.
    _boxCollider->SetCenter({rect.width * (0.5f - pivot.x), rect.height * (0.5f - pivot.y), 0});
    _boxCollider->SetSize({rect.width, rect.height, 1});
}

}  // namespace corvalin

/*
 * Slides a strip's top edge between open (offset 0) and closed (the distance found in Awake), a
 * step per Update in the direction the hover flag asks for.
 */
#include "sources/decks/ResourceOverlayView.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"

namespace corvalin {

void ResourceOverlayView::Awake() {
    _rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    // A top offset of -0.2 gives a distance of 0.2; an offset of zero or above, or no
    // RectTransform, gives 0 and no sliding.
    _maxOffset = _rectTransform ? std::max(0.0f, -_rectTransform->offsetMax().y) : 0.0f;
    SetOffset(_maxOffset);
}

void ResourceOverlayView::Update() {
    const float step = _maxOffset * engine::Time::smoothDeltaTime();
    if (_hover && _offset > 0) {
        SetOffset(_offset - step);
    } else if (!_hover && _offset < _maxOffset) {
        SetOffset(_offset + step);
    }
}

void ResourceOverlayView::SetOffset(float offset) {
    // Cuts off the overshoot of the last step.
    _offset = std::clamp(offset, 0.0f, _maxOffset);
    if (!_rectTransform) return;
    _rectTransform->SetOffsetMax({_rectTransform->offsetMax().x, -_offset});
}

}  // namespace corvalin

/*
 * Turns each call for a held button into a small change of the scroll view's normalised position;
 * until OnEnable has found a content, calls do nothing.
 */
#include "ui/widgets/VerticalContentShifter2.h"

#include <algorithm>

#include "engine/kernel/Time.h"

namespace corvalin {

void VerticalContentShifter2::OnEnable() {
    if (!_scrollRect) _scrollRect = GetComponent<engine::ui::ScrollRect>();
    if (!_scrollRect) return;
    _rectTransform = _scrollRect->viewport();
    _contentRectTransform = _scrollRect->content();
}

void VerticalContentShifter2::Shift(ShiftDirection direction) {
    if (!_scrollRect || !_contentRectTransform) return;
    const float height = _contentRectTransform->rect().height;
    if (height <= 0) return;
    // Scaled by frame time, so speed does not follow frame rate: step 2, height 10, frame 0.02 s
    // give 0.004.
    const float change = _stepSize / height * engine::Time::deltaTime();
    const float position = _scrollRect->verticalNormalizedPosition();
    _scrollRect->SetVerticalNormalizedPosition(
        std::clamp(direction == ShiftDirection::Down ? position + change : position - change, 0.0f, 1.0f));
}

}  // namespace corvalin

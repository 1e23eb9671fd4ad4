/*
 * Slides a content rectangle up or down inside its viewport in queued steps. While idle, Update
 * measures both rectangles, refreshes the two buttons and starts one queued step. During a step
 * only the timer runs, calling AdvanceShift until it reports the end, and _state then returns to
 * Idle for the next direction.
 */
#include "ui/widgets/VerticalContentShifter.h"

#include <algorithm>
#include <cmath>

#include "core/async/AppLog.h"
#include "core/async/IPromiseExtentions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"

namespace corvalin {

namespace {

// Corners: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
constexpr int BOTTOM = 0;
constexpr int TOP = 1;

}  // namespace

void VerticalContentShifter::Awake() {
    _state = ShifterState::Idle;
    _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    engine::Transform* own = transform();
    if (own && own->childCount() > 0) _contentRectTransform = dynamic_cast<engine::RectTransform*>(own->GetChild(0));
    if (!_rectTransform || !_contentRectTransform) {
        AppLog::e(TAG, "a viewport rectangle with a content rectangle as its first child is needed on " +
                           gameObject()->name());
    }
}

void VerticalContentShifter::Update() {
    // A step that ends in this advance lets the next one start on the following frame.
    const bool shifting = _state == ShifterState::Shifting;
    _timer.Update(engine::Time::deltaTime());
    if (shifting || !_rectTransform || !_contentRectTransform) return;
    _rectTransform->GetWorldCorners(_worldCorners);
    _contentRectTransform->GetWorldCorners(_contentWorldCorners);
    CheckNavButtonsVisibility();
    if (_shiftQueue.empty()) return;
    const engine::Vector3 direction = _shiftQueue.front();
    _shiftQueue.pop_front();
    StartShift(direction);
}

void VerticalContentShifter::StartShift(const engine::Vector3& direction) {
    const engine::Vector3 start = _contentRectTransform->localPosition();
    // Only direction.y counts: -1 with a _stepSize of 200 ends 200 local units lower.
    const engine::Vector3 end = start + engine::Vector3(0, direction.y * _stepSize, 0);
    _state = ShifterState::Shifting;
    // The callbacks run after this call has returned, so they hold a Ref; once it is empty the
    // predicate returns true and the wait ends.
    engine::Ref<VerticalContentShifter> self(this);
    IPromiseExtentions::LogCatch(
        _timer.WaitUntil([self, start, end](const engine::TimeData& time) {
                  return !self || self->AdvanceShift(start, end, time.elapsedTime);
              })
            .Then([self] {
                if (self) self->_state = ShifterState::Idle;
            }));
}

// One advance of a step; true when the step is over.
bool VerticalContentShifter::AdvanceShift(const engine::Vector3& start, const engine::Vector3& end, float elapsed) {
    engine::RectTransform* content = _contentRectTransform.get();
    if (!content || !_rectTransform) return true;
    // _slideSpeed acts as the step's duration: 0.1 elapsed of 0.4 gives t = 0.25. Zero or less
    // jumps straight to the end.
    const float t = _slideSpeed > 0 ? std::min(elapsed / _slideSpeed, 1.0f) : 1.0f;
    const engine::Vector3 p = engine::Vector3::Lerp(start, end, t);
    // Where p lies in the world, seen from where the content is now.
    const engine::Transform* parent = content->parent();
    // p is a local position, but the gaps below come from world corners, so the move is compared
    // in world space.
    const engine::Vector3 target = parent ? parent->TransformPoint(p) : p;
    const engine::Vector3 d = target - content->position();
    content->GetWorldCorners(_contentWorldCorners);
    _rectTransform->GetWorldCorners(_worldCorners);
    // With the viewport's bottom at 0 and the content's at -50, bottomGap is 50, so an upward move
    // of 80 is cut to 50 and ends the step.
    const float bottomGap = _worldCorners[BOTTOM].y - _contentWorldCorners[BOTTOM].y;
    const float topGap = _worldCorners[TOP].y - _contentWorldCorners[TOP].y;
    if (d.y > 0.0001f && d.y > bottomGap) {
        content->SetPosition(content->position() + engine::Vector3(d.x, bottomGap, d.z));
        return true;
    }
    // Moving down, a viewport top of 100 and a content top of 130 give topGap -30, so a move of
    // -40 is cut to -30. The small threshold keeps rounding noise from ending a step.
    if (d.y < -0.0001f && d.y < topGap) {
        content->SetPosition(content->position() + engine::Vector3(d.x, topGap, d.z));
        return true;
    }
    content->SetLocalPosition(p);
    return elapsed >= _slideSpeed;
}

// Relies on the corners Update has just measured. A button is hidden once its pair of edges is
// less than _epsilon apart.
void VerticalContentShifter::CheckNavButtonsVisibility() {
    ShowIfNeeded(_shiftDownButtonGo.get(),
                 std::fabs(_worldCorners[BOTTOM].y - _contentWorldCorners[BOTTOM].y) >= _epsilon);
    ShowIfNeeded(_shiftUpButtonGo.get(), std::fabs(_worldCorners[TOP].y - _contentWorldCorners[TOP].y) >= _epsilon);
}

void VerticalContentShifter::ShowIfNeeded(engine::GameObject* button, bool shown) {
    if (button && button->activeSelf() != shown) button->SetActive(shown);
}

}  // namespace corvalin

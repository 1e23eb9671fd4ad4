/*
 * Turns one frame's ray hits and input states into calls on scene targets and observers. The
 * interactions share the static hits of HitsInfo, so the ray must be cast before they run. Focus,
 * hover, click and controller usage remember the previous frame's result and report changes
 * against it, while a swipe is built up from touch positions kept between frames. Observer lists
 * are walked by index with the size read again at each step, because a callback may register or
 * unregister observers.
 */
#include "ui/input/Interactions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/input/HitsInfo.h"

namespace corvalin {
namespace {

// True at the first origin for which `check` holds, asking in registration order (the count is
// re-read before each step).
template <typename Origin, typename Check>
bool Any(const std::vector<Origin*>& origins, Check check) {
    for (std::size_t i = 0; i < origins.size(); ++i) {
        if (origins[i] && check(origins[i])) return true;
    }
    return false;
}

// Both distances are measured along the same ray. A blocker at 2 hides a target at 5, one at 5
// does not hide a target at 2, and a tie counts as blocked. A lookup that finds nothing clears its
// hit, which is why 0 means no blocker.
bool Blocked(float blockerDistance, float targetDistance) {
    // No blocker (distance ~0), or the blocker lies beyond the target: not blocked.
    return !(blockerDistance < 0.0001f || (blockerDistance > 0.0f && blockerDistance > targetDistance));
}

}  // namespace

void FocusInteraction::Interact() {
    engine::RaycastHit hit;
    // Infinity stands for no blocker, so every finite hit distance passes the tests below.
    float blocker = std::numeric_limits<float>::infinity();
    if (HitsInfo::FindClosest<IInactiveClickTarget>(hit)) blocker = hit.distance;

    IFocusTarget* focus = HitsInfo::FindClosest<IFocusTarget>(hit);
    // Finding no target leaves the distance at 0, which passes, so looking away still sends
    // FocusOut. A target behind the blocker fails, and the previous focus stays as it was.
    if (hit.distance < blocker && focus != _lastFocusTarget) {
        if (_lastFocusTarget) _lastFocusTarget->FocusOut();
        if (focus) focus->FocusIn();
        _lastFocusTarget = focus;
    }

    IFocusPointTarget* point = HitsInfo::FindClosest<IFocusPointTarget>(hit);
    if (!(hit.distance < blocker)) return;
    if (point != _lastFocusPointTarget) {
        if (_lastFocusPointTarget) _lastFocusPointTarget->FocusOut();
        if (point) point->FocusIn();
        _lastFocusPointTarget = point;
    }
    if (point) point->Focus(hit);
}

HoverInteraction::HoverInteraction() {
    _oldHoverTargets.reserve(HitsInfo::MAX_HIT_NUM);
    _newHoverTargets.reserve(HitsInfo::MAX_HIT_NUM);
}

void HoverInteraction::Interact() {
    _newHoverTargets.clear();
    HitsInfo::FindAll(_newHoverTargets);
    auto contains = [](const std::vector<IHoverTarget*>& set, IHoverTarget* t) {
        return std::find(set.begin(), set.end(), t) != set.end();
    };
    // Targets that were left hear HoverOut before new ones hear HoverIn; those in both sets hear
    // nothing. Blockers play no part in hover.
    for (IHoverTarget* old : _oldHoverTargets) {
        if (!contains(_newHoverTargets, old)) old->HoverOut();
    }
    for (IHoverTarget* fresh : _newHoverTargets) {
        if (!contains(_oldHoverTargets, fresh)) fresh->HoverIn();
    }
    // This frame's set becomes the next comparison, and the old one's storage is reused.
    _oldHoverTargets.swap(_newHoverTargets);
}

void SwipeInteraction::Interact(const std::vector<ISwipeOrigin*>& origins,
                                const std::vector<IOutsideSwipeObserver*>& observers,
                                const std::vector<IOutsidePageSwipeObserver*>& pageObservers) {
    _isSwiped = false;
    for (std::size_t i = 0; i < origins.size() && !_isSwiped; ++i) {
        ISwipeOrigin* origin = origins[i];
        if (!origin) continue;
        if (origin->CheckTouchpadDown()) _downTouchPosition = origin->TouchpadAxis();
        // The last held position serves as the end of the swipe, so the release frame need not
        // report a touch.
        if (origin->CheckTouchpadHold()) _upTouchPosition = origin->TouchpadAxis();
        if (!origin->CheckTouchpadUp()) continue;
        engine::Vector2 delta = _upTouchPosition - _downTouchPosition;
        // The limit is a travel of 0.2, squared: (0.15, 0.1) gives 0.0325 and is ignored, (-0.3,
        // 0.1) gives 0.1 and becomes Left. Equal horizontal and vertical travel counts as
        // vertical.
        if (delta.sqrMagnitude() < 0.04f) continue;
        _isSwiped = true;
        _upTouchPosition = engine::Vector2::zero();
        _downTouchPosition = engine::Vector2::zero();
        Swipe direction;
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            direction = delta.x < 0 ? Swipe::Left : Swipe::Right;
        } else {
            direction = delta.y < 0 ? Swipe::Down : Swipe::Up;
        }
        Deliver(direction, observers, pageObservers);
    }
}

void SwipeInteraction::Deliver(Swipe direction, const std::vector<IOutsideSwipeObserver*>& observers,
                               const std::vector<IOutsidePageSwipeObserver*>& pageObservers) {
    engine::RaycastHit blockerHit;
    HitsInfo::FindClosest<IInactiveClickTarget>(blockerHit);
    engine::RaycastHit targetHit;
    if (ISwipeTarget* target = HitsInfo::FindClosest<ISwipeTarget>(targetHit)) {
        if (!Blocked(blockerHit.distance, targetHit.distance)) target->Swipe(direction);
    }
    for (std::size_t i = 0; i < observers.size(); ++i) {
        if (observers[i]) observers[i]->Swipe(direction);
    }
    for (std::size_t i = 0; i < pageObservers.size(); ++i) {
        IOutsidePageSwipeObserver* observer = pageObservers[i];
        if (!observer) continue;
        engine::RaycastHit pageHit;
        HitsInfo::FindClosest<IOutsidePage>(pageHit);
        // A distance of 0 means that the ray met no page.
        if (!(pageHit.distance > 0.0f)) continue;
        const auto& pages = observer->Pages();
        for (std::size_t p = 0; p < pages.size(); ++p) {
            IOutsidePage* page = pages[p];
            if (!page || page->Collider() != pageHit.collider) continue;
            if (!Blocked(blockerHit.distance, pageHit.distance)) {
                observer->Swipe(direction);
                break;
            }
        }
    }
}

void ClickInteraction::Interact(const std::vector<IClickOrigin*>& origins,
                                const std::vector<IHitObserver*>& hitObservers,
                                const std::vector<IOutsideClickObserver*>& outsideObservers) {
    engine::RaycastHit hit;
    // The nearest click target of any kind wins, so a blocker in front takes the click from a
    // button behind it. Over empty space the target is null and so are all three casts.
    IClickTarget* target = HitsInfo::FindClosest<IClickTarget>(hit);
    auto* point = dynamic_cast<IPointClickTarget*>(target);
    auto* simple = dynamic_cast<ISimpleClickTarget*>(target);
    auto* inactive = dynamic_cast<IInactiveClickTarget*>(target);

    // Several origins reporting the trigger on one frame still give a single ClickDown.
    bool down = Any(origins, [](IClickOrigin* o) { return o->CheckTriggerDown(); });
    if (point && down) point->ClickDown(hit);

    bool up = Any(origins, [](IClickOrigin* o) { return o->CheckTriggerUp(); });
    if (up) {
        if (simple) simple->Click();
        if (point) point->ClickUp(hit);
        // A blocker is a target too, so clicking on it is not an outside click.
        if (!target) {
            // Walking backwards lets an observer remove itself while being called without another
            // being skipped; the bounds check covers larger removals.
            for (std::size_t i = outsideObservers.size(); i > 0; --i) {
                if (i - 1 < outsideObservers.size() && outsideObservers[i - 1]) outsideObservers[i - 1]->Click();
            }
        }
    }

    // Hit observers are told every frame, after any click has been handled.
    for (std::size_t i = 0; i < hitObservers.size(); ++i) {
        IHitObserver* observer = hitObservers[i];
        if (!observer) continue;
        if (simple) observer->ObserveSimpleHit(hit.point);
        if (point) observer->ObservePointHit(hit.point, point);
        if (inactive) observer->ObserveInactiveHit(hit.point, inactive->GetDistance(hit.point));
        if (!target) observer->ObserveNoHit();
    }

    if (target != _lastTarget) {
        auto* autoTarget = dynamic_cast<IAutoClickTarget*>(target);
        for (std::size_t i = 0; i < hitObservers.size(); ++i) {
            if (hitObservers[i]) hitObservers[i]->ObserveChangeTarget(autoTarget);
        }
        _lastTarget = target;
    }
}

void HwButtonsInteraction::Interact(const std::vector<IBackButtonOrigin*>& backOrigins,
                                    const std::vector<ICloseButtonOrigin*>& closeOrigins,
                                    const std::vector<IButtonsObserver*>& observers) {
    // Each observer gets at most one Back per frame, however many origins report it.
    if (Any(backOrigins, [](IBackButtonOrigin* o) { return o->CheckBackUp(); })) {
        for (std::size_t i = 0; i < observers.size(); ++i) {
            if (observers[i]) observers[i]->Back();
        }
    }
    if (Any(closeOrigins, [](ICloseButtonOrigin* o) { return o->CheckCloseUp(); })) {
        for (std::size_t i = 0; i < observers.size(); ++i) {
            if (observers[i]) observers[i]->CloseApplication();
        }
    }
}

void ControllerUsageInteraction::Interact(bool useController, const std::vector<IControllerUsageObserver*>& observers) {
    if (useController == _oldUseController) return;
    for (std::size_t i = 0; i < observers.size(); ++i) {
        if (observers[i]) observers[i]->ChangeUsage(useController);
    }
    // Stored after the loop, so both fields still hold the former state while observers are being
    // told.
    _oldUseController = useController;
    _controllerUsed = useController;
}

}  // namespace corvalin

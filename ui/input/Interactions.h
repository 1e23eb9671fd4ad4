// The six interactions of the input pass; each runs once per frame on the hits of HitsInfo.
// Main thread only.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "ui/input/InputObservers.h"
#include "ui/input/InputOrigins.h"

namespace corvalin {

// The nearest focus target, and separately the nearest focus-point target; a nearer blocker keeps
// the focus where it was.
class FocusInteraction {
public:
    void Interact();

private:
    IFocusTarget* _lastFocusTarget = nullptr;
    IFocusPointTarget* _lastFocusPointTarget = nullptr;
};

// Every hover target under the ray, blocked by nothing.
class HoverInteraction {
public:
    HoverInteraction();
    void Interact();

private:
    std::vector<IHoverTarget*> _oldHoverTargets;
    std::vector<IHoverTarget*> _newHoverTargets;
};

class SwipeInteraction {
public:
    void Interact(const std::vector<ISwipeOrigin*>& origins, const std::vector<IOutsideSwipeObserver*>& observers,
                  const std::vector<IOutsidePageSwipeObserver*>& pageObservers);

private:
    void Deliver(Swipe direction, const std::vector<IOutsideSwipeObserver*>& observers,
                 const std::vector<IOutsidePageSwipeObserver*>& pageObservers);

    engine::Vector2 _upTouchPosition;
    engine::Vector2 _downTouchPosition;
    bool _isSwiped = false;
};

class ClickInteraction {
public:
    void Interact(const std::vector<IClickOrigin*>& origins, const std::vector<IHitObserver*>& hitObservers,
                  const std::vector<IOutsideClickObserver*>& outsideObservers);

private:
    IClickTarget* _lastTarget = nullptr;
};

class HwButtonsInteraction {
public:
    void Interact(const std::vector<IBackButtonOrigin*>& backOrigins,
                  const std::vector<ICloseButtonOrigin*>& closeOrigins,
                  const std::vector<IButtonsObserver*>& observers);
};

class ControllerUsageInteraction {
public:
    void Interact(bool useController, const std::vector<IControllerUsageObserver*>& observers);
    // Whether the controller was in use at the last change; the tutorial reads it.
    static bool ControllerUsed() { return _controllerUsed; }

private:
    bool _oldUseController = false;
    static inline bool _controllerUsed = false;
};

}  // namespace corvalin

// Listeners to input as a whole, registered with AppInput. Main thread only; an observer may
// register or unregister from inside a callback.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "ui/input/InputTargets.h"
#include "ui/input/Swipe.h"

namespace corvalin {

// Anything registered as an observer.
class IObserver {
public:
    virtual ~IObserver() = default;
};

// Hears every frame's hit. Points are world positions.
class IHitObserver : public virtual IObserver {
public:
    // The new nearest click target as an auto-click target (none for a blocker or empty space).
    virtual void ObserveChangeTarget(IAutoClickTarget* newTarget) = 0;
    virtual void ObserveSimpleHit(const engine::Vector3& pointPosition) = 0;
    virtual void ObservePointHit(const engine::Vector3& hitPoint, IPointClickTarget* target) = 0;
    virtual void ObserveInactiveHit(const engine::Vector3& pointPosition, float distance) = 0;
    virtual void ObserveNoHit() = 0;
};

class IButtonsObserver : public virtual IObserver {
public:
    virtual void Back() = 0;
    virtual void CloseApplication() = 0;
};

class IControllerUsageObserver : public virtual IObserver {
public:
    virtual void ChangeUsage(bool use) = 0;
};

// A click that hit no click target.
class IOutsideClickObserver : public virtual IObserver {
public:
    virtual void Click() = 0;
};

// Every swipe.
class IOutsideSwipeObserver : public virtual IObserver {
public:
    virtual void Swipe(corvalin::Swipe direction) = 0;
};

// A swipe that ends with the pointer on one of its pages.
class IOutsidePageSwipeObserver : public virtual IObserver {
public:
    virtual const std::vector<IOutsidePage*>& Pages() = 0;
    virtual void Swipe(corvalin::Swipe direction) = 0;
};

}  // namespace corvalin

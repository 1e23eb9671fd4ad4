// What the pointing ray can act on: interfaces implemented by components on the scene object that
// carries the hit collider. Main thread only.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "ui/input/Swipe.h"

namespace engine {
class Collider;
}

namespace corvalin {

// Anything the click ray can hit.
class IClickTarget {
public:
    virtual ~IClickTarget() = default;
};

class IAutoClickTarget {
public:
    virtual ~IAutoClickTarget() = default;
    // Whether the dwell click may click it.
    virtual bool AutoClickable() = 0;
};

class ISimpleClickTarget : public virtual IAutoClickTarget, public virtual IClickTarget {
public:
    virtual void Click() = 0;
};

// Told the hit on click down and up (ClickHold is never called by the pipeline).
class IPointClickTarget : public virtual IAutoClickTarget, public virtual IClickTarget {
public:
    virtual void ClickUp(const engine::RaycastHit& hit) = 0;
    virtual void ClickDown(const engine::RaycastHit& hit) = 0;
    virtual void ClickHold(const engine::RaycastHit& hit) = 0;
};

// A blocker: takes clicks away from anything behind it and hides focus and swipe targets behind it.
class IInactiveClickTarget : public virtual IClickTarget {
public:
    virtual float GetDistance(const engine::Vector3& hitPoint) = 0;
};

class IFocusTarget {
public:
    virtual ~IFocusTarget() = default;
    virtual void FocusIn() = 0;
    virtual void FocusOut() = 0;
};

// Told the current hit every frame while focused.
class IFocusPointTarget {
public:
    virtual ~IFocusPointTarget() = default;
    virtual void FocusIn() = 0;
    virtual void Focus(const engine::RaycastHit& hit) = 0;
    virtual void FocusOut() = 0;
};

class IHoverTarget {
public:
    virtual ~IHoverTarget() = default;
    virtual void HoverIn() = 0;
    virtual void HoverOut() = 0;
};

class ISwipeTarget {
public:
    virtual ~ISwipeTarget() = default;
    virtual void Swipe(corvalin::Swipe direction) = 0;
};

// The collider that stands for one page of a paged view.
class IOutsidePage {
public:
    virtual ~IOutsidePage() = default;
    virtual engine::Collider* Collider() = 0;
};

}  // namespace corvalin

// Input sources registered with AppInput: each answers for the current frame. Main thread only.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace corvalin {

// Anything registered as an input source.
class IOrigin {
public:
    virtual ~IOrigin() = default;
};

class IClickOrigin : public virtual IOrigin {
public:
    virtual bool CheckTriggerHold() = 0;
    virtual bool CheckTriggerDown() = 0;
    virtual bool CheckTriggerUp() = 0;
};

class ISwipeOrigin : public virtual IOrigin {
public:
    virtual bool CheckTouchpadHold() = 0;
    virtual bool CheckTouchpadDown() = 0;
    virtual bool CheckTouchpadUp() = 0;
    // The touch position on the touchpad.
    virtual engine::Vector2 TouchpadAxis() = 0;
};

class IBackButtonOrigin : public virtual IOrigin {
public:
    virtual bool CheckBackDown() = 0;
    virtual bool CheckBackUp() = 0;
};

class ICloseButtonOrigin : public virtual IOrigin {
public:
    virtual bool CheckCloseDown() = 0;
    virtual bool CheckCloseUp() = 0;
};

class IControllerStateOrigin : public virtual IOrigin {
public:
    virtual engine::Quaternion Orientation() = 0;
    virtual bool IsRightHand() = 0;
    virtual bool IsControllerAvailable() = 0;
};

class IControllerOrigin : public virtual IControllerStateOrigin,
                          public virtual IBackButtonOrigin,
                          public virtual IClickOrigin,
                          public virtual ISwipeOrigin {};

}  // namespace corvalin

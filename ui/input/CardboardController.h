// The controller origin of the phone-headset build: there is no controller. Every check answers
// false, the touchpad rests at (0, 0), the orientation is the identity, left-handed, unavailable.
// Main thread only.
#pragma once

#include "ui/input/InputOrigins.h"

namespace corvalin {

class CardboardController : public IControllerOrigin {
public:
    engine::Quaternion Orientation() override { return engine::Quaternion::identity(); }
    bool IsRightHand() override { return false; }
    bool IsControllerAvailable() override { return false; }
    bool CheckBackDown() override { return false; }
    bool CheckBackUp() override { return false; }
    bool CheckTriggerHold() override { return false; }
    bool CheckTriggerDown() override { return false; }
    bool CheckTriggerUp() override { return false; }
    bool CheckTouchpadHold() override { return false; }
    bool CheckTouchpadDown() override { return false; }
    bool CheckTouchpadUp() override { return false; }
    engine::Vector2 TouchpadAxis() override { return engine::Vector2::zero(); }
};

}  // namespace corvalin

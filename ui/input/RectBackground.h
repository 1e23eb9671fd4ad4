// A click blocker for panel backgrounds: put behind or around a panel, it takes clicks, focus and
// swipes away from whatever lies behind it and shows the pointer's inactive state. Scene component,
// main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "ui/input/InputTargets.h"

namespace corvalin {

class RectBackground : public engine::Component, public IInactiveClickTarget {
public:
    RectBackground() = default;
    RectBackground(const RectBackground& other) = default;

    // The pointer sits on the hit itself.
    float GetDistance(const engine::Vector3&) override { return 0.0f; }
};

}  // namespace corvalin

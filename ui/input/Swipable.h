// A swipe receiver: a swipe made while the ray is on this object's collider calls the direction's
// action (set by the screen that owns the object). Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "ui/input/InputTargets.h"
#include "ui/input/SwipeActions.h"

namespace corvalin {

class Swipable : public engine::Component, public ISwipeTarget, public SwipeActions {
public:
    Swipable() = default;
    Swipable(const Swipable& other) = default;

    void Swipe(corvalin::Swipe direction) override { Dispatch(direction); }
};

}  // namespace corvalin

// A swipe observer: hears every swipe, wherever the ray is, while enabled (registered with the input
// presenter on enable, unregistered on disable), and calls the direction's action. The photo viewer
// sets the actions while it is shown. Scene component, main thread only.
#pragma once

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "ui/input/AppInput.h"
#include "ui/input/InputObservers.h"
#include "ui/input/SwipeActions.h"

namespace corvalin {

class OutsideSwipable : public InjectedBehaviour, public IOutsideSwipeObserver, public SwipeActions {
public:
    OutsideSwipable() = default;
    // A copy keeps no actions: they belong to the screen that set them on the original.
    OutsideSwipable(const OutsideSwipable& other) : InjectedBehaviour(other) {}

    void Swipe(corvalin::Swipe direction) override { Dispatch(direction); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Inject<AppInput> _appInput{this};
    bool _registered = false;
};

}  // namespace corvalin

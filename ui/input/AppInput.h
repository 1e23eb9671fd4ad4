// The per-frame input presenter: the registries of input origins and observers, and the six
// interactions that turn the frame's ray-cast hits into focus, hover, swipe, click, button and
// controller-usage calls. Made once by the main scene's AppInputComponent and kept for the run.
// Main thread only; nothing is locked; observers may (un)register from inside a callback: forward
// loops walk by index re-reading the length, the outside-click loop walks from the last index down.
#pragma once

#include <vector>

#include "engine/kernel/Transform.h"
#include "ui/input/InputObservers.h"
#include "ui/input/InputOrigins.h"
#include "ui/input/Interactions.h"

namespace corvalin {

class AppInput {
public:
    AppInput() = default;
    AppInput(const AppInput&) = delete;
    AppInput& operator=(const AppInput&) = delete;

    // Appends the origin to every origin list whose interface it implements (click, swipe, back
    // button, close button). Origins are never removed.
    void RegisterOrigin(IOrigin* origin);
    // Appends the observer to every observer list whose interface it implements (hit, buttons,
    // controller usage, outside click, outside swipe, outside page swipe); twice means twice.
    void RegisterObserver(IObserver* observer);
    // Removes the first occurrence from each of those lists; absent entries are ignored.
    void UnregisterObserver(IObserver* observer);

    // Drops an origin whose owner goes away (origins live for the run; this only keeps an engine
    // reset from leaving a dangling entry).
    void UnregisterOrigin(IOrigin* origin);

    // One pass: ray cast from the source's position along its forward direction, then focus, hover,
    // swipe, click, hardware buttons and controller usage.
    void Interact(const engine::Transform& raySource, bool useController);

private:
    std::vector<IClickOrigin*> _clickOrigins;
    std::vector<ISwipeOrigin*> _swipeOrigins;
    std::vector<IBackButtonOrigin*> _backButtonOrigins;
    std::vector<ICloseButtonOrigin*> _closeButtonOrigins;
    std::vector<IHitObserver*> _hitObservers;
    std::vector<IButtonsObserver*> _hwButtonsObservers;
    std::vector<IControllerUsageObserver*> _controllerUsageObservers;
    std::vector<IOutsideClickObserver*> _outsideClickObservers;
    std::vector<IOutsideSwipeObserver*> _outsideSwipeObservers;
    std::vector<IOutsidePageSwipeObserver*> _outsidePageSwipeObservers;

    HoverInteraction _hoverInteraction;
    FocusInteraction _focusInteraction;
    SwipeInteraction _swipeInteraction;
    ClickInteraction _clickInteraction;
    HwButtonsInteraction _buttonsInteraction;
    ControllerUsageInteraction _controllerUsageInteraction;
};

}  // namespace corvalin

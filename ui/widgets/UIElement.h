// Base of the app's clickable widgets: turns the input pipeline's click and focus calls into a few
// hooks for subclasses (a click, gaze entering and leaving) and answers whether the dwell click may
// click it. Scene component, main thread only; copied with its object by Instantiate.
#pragma once

#include "core/di/InjectedBehaviour.h"
#include "ui/input/InputTargets.h"

namespace corvalin {

class UIElement : public InjectedBehaviour, public ISimpleClickTarget, public IFocusTarget {
public:
    // The click the input pipeline delivers.
    void Click() override { OnClick(); }
    // False when the scene marks the element as not for the dwell click; the other click origins
    // (the viewer's button, a screen tap, a controller) still click it.
    bool AutoClickable() override { return !_disableAutoclickability; }
    void FocusIn() override { InteractiveItem_OnOver(); }
    void FocusOut() override { InteractiveItem_OnOut(); }

    // A click from code.
    void InvokeClick() { OnClick(); }

    // Scene setting.
    void SetDisableAutoclickability(bool disable) { _disableAutoclickability = disable; }

    void Awake() override { Init(); }
    void OnDisable() override {}

protected:
    UIElement() = default;
    UIElement(const UIElement& other) = default;

    // Runs once, when the component is first created.
    virtual void Init() {}
    virtual void OnClick() = 0;
    // Gaze or ray has left the element.
    virtual void InteractiveItem_OnOut() {}
    // Gaze or ray has entered the element.
    virtual void InteractiveItem_OnOver() {}

private:
    bool _disableAutoclickability = false;
};

}  // namespace corvalin

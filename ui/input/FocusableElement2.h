// Relays focus and hover of the input pipeline to scene events: the in / out events once per change,
// and _onFocus / _onHover once per frame while the flag is set (focus first). The flags stay as they
// are until the matching out call; disabling the component does not clear them. The 360-photo viewer
// reads IsFocus. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/ui/PersistentEvent.h"
#include "ui/input/InputTargets.h"

namespace corvalin {

class FocusableElement2 : public engine::Component, public IFocusTarget, public IHoverTarget {
public:
    FocusableElement2() = default;
    FocusableElement2(const FocusableElement2& other) = default;

    void FocusIn() override {
        _isFocus = true;
        OnFocusInEvent.Invoke();
    }
    void FocusOut() override {
        _isFocus = false;
        OnFocusOutEvent.Invoke();
    }
    void HoverIn() override {
        _isHover = true;
        OnHoverInEvent.Invoke();
    }
    void HoverOut() override {
        _isHover = false;
        OnHoverOutEvent.Invoke();
    }

    bool IsFocus() const { return _isFocus; }
    bool IsHover() const { return _isHover; }

    void Update() override {
        if (_isFocus) _onFocus.Invoke();
        if (_isHover) _onHover.Invoke();
    }

    // Scene events; _onFocus and _onHover are raised every frame while focused / hovered.
    engine::ui::PersistentEvent<> _onFocus;
    engine::ui::PersistentEvent<> OnFocusInEvent;
    engine::ui::PersistentEvent<> OnFocusOutEvent;
    engine::ui::PersistentEvent<> _onHover;
    engine::ui::PersistentEvent<> OnHoverInEvent;
    engine::ui::PersistentEvent<> OnHoverOutEvent;

private:
    bool _isFocus = false;
    bool _isHover = false;
};

}  // namespace corvalin

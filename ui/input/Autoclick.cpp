#include "ui/input/Autoclick.h"

#include "engine/input/Input.h"
#include "engine/kernel/Time.h"

namespace corvalin {

Autoclick::Autoclick(IAutoclickView* view) : _view(view) {
    _appInput->RegisterOrigin(this);
    _appInput->RegisterObserver(this);
}

Autoclick::~Autoclick() {
    // The presenter outlives nothing it registered with by design, but an engine reset (tests, the
    // host's shutdown) can drop the view first: leave no dangling entries behind.
    if (_appInput) {
        _appInput->UnregisterObserver(this);
        _appInput->UnregisterOrigin(this);
    }
}

void Autoclick::SetSelection(float value) {
    _selection = value;
    if (_view) _view->SelectionChanged(value * 0.5f);
}

void Autoclick::SetVisibility(float value) {
    _visibility = value;
    if (_view) _view->VisibilityChanged(value);
}

void Autoclick::Update() {
    float dt = engine::Time::smoothDeltaTime();
    if (_hasSelection) {
        SetSelection(_selection + dt);
        if (_visibility < SHOW_DURATION) SetVisibility(_visibility + dt);
    } else if (_visibility > 0) {
        SetVisibility(_visibility - dt);
    }
    // The viewer's button (a screen tap) clicks whatever is under the gaze, dwell on or off.
    if (_selection >= SELECTION_DURATION || engine::Input::GetMouseButtonUp(0)) _clickTrigger = true;
}

bool Autoclick::CheckTriggerUp() {
    if (!_clickTrigger) return false;
    SetSelection(0);
    _clickTrigger = false;
    return true;
}

void Autoclick::ObserveChangeTarget(IAutoClickTarget* newTarget) {
    _hasSelection = _autoclickEnabled && newTarget && newTarget->AutoClickable();
    SetSelection(0);
}

}  // namespace corvalin

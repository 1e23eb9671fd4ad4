/*
 * The _registered flag pairs each registration with one removal, so a repeated enable or disable
 * does not reach the presenter twice.
 */
#include "ui/input/OutsideSwipable.h"

namespace corvalin {

void OutsideSwipable::OnEnable() {
    InjectedBehaviour::OnEnable();
    if (_appInput && !_registered) {
        _appInput->RegisterObserver(this);
        _registered = true;
    }
}

void OutsideSwipable::OnDisable() {
    if (_appInput && _registered) _appInput->UnregisterObserver(this);
    _registered = false;
}

}  // namespace corvalin

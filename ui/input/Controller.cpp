/*
 * Ties the controller's input origins to the lifetime of this presenter: the constructor makes and
 * registers them, the destructor takes them out again. The input presenter gets raw pointers,
 * while the shared pointers here keep the objects alive.
 */
#include "ui/input/Controller.h"

#include "ui/input/CardboardController.h"

namespace corvalin {

Controller::Controller(IControllerView* view) : _view(view) {
    _stateOrigin = CreateControllerOrigin();
    _appInput->RegisterOrigin(_stateOrigin.get());
    _appInput->RegisterObserver(this);
    if (_configuration && _configuration->HasPlatformSpecificOrigin()) {
        _platformOrigin = _configuration->PlatformInputOrigin();
        if (_platformOrigin) _appInput->RegisterOrigin(_platformOrigin.get());
    }
}

Controller::~Controller() {
    // The origins are owned here: leave no dangling entries in the input presenter.
    if (!_appInput) return;
    // Members are destroyed after this body, so the pointers are still valid here.
    _appInput->UnregisterObserver(this);
    _appInput->UnregisterOrigin(_stateOrigin.get());
    if (_platformOrigin) _appInput->UnregisterOrigin(_platformOrigin.get());
}

std::shared_ptr<IControllerOrigin> Controller::CreateControllerOrigin() { return std::make_shared<CardboardController>(); }

}  // namespace corvalin

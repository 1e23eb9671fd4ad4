/*
 * Picks the controller or the gaze as the source of the input ray each frame, runs one input pass
 * with it and shows the matching view. Nothing runs until StartInteraction has supplied a gaze
 * view.
 */
#include "ui/input/AppInputComponent.h"

namespace corvalin {

std::shared_ptr<AppInput> AppInputComponent::Presenter() {
    if (!_presenter) _presenter = std::make_shared<AppInput>();
    return _presenter;
}

void AppInputComponent::StartInteraction(IAutoclickView* autoclickView, IControllerView* controllerView) {
    _autoclickView = autoclickView;
    _controllerView = controllerView;
    if (_controllerView) _controllerView->StartInteraction();
    if (_autoclickView) _autoclickView->StartInteraction();
}

void AppInputComponent::Update() {
    if (!_autoclickView) return;
    bool useController = false;
    if (_controllerView) {
        IControllerPresenter* controller = _controllerView->Presenter();
        // A null at either step falls back to the gaze.
        useController = controller && controller->StateOrigin() && controller->StateOrigin()->IsControllerAvailable();
    }
    // useController can be true only with a controller view, so this dereference needs no further
    // check.
    engine::Transform* raySource = useController ? _controllerView->RaySource() : _autoclickView->RaySource();
    if (raySource) Presenter()->Interact(*raySource, useController);
    _autoclickView->SetVisible(!useController);
    if (_controllerView) _controllerView->SetVisible(useController);
}

}  // namespace corvalin

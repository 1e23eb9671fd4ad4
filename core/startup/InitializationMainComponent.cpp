/*
 * Reports the main scene to the start-up presenter on first enable and then answers its requests
 * from the scene references it holds. Each reference is looked up at the time of the call, and a
 * missing one yields null, a zero position or no action, so a scene may leave parts out.
 */
#include "core/startup/InitializationMainComponent.h"

#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

void InitializationMainComponent::OnEnable() {
    // Later enables return here, so switching the object off and on does not report the view
    // again.
    if (!IsFirstEnable()) return;
    // Fills _initialization, which the next line dereferences, so the order matters.
    CheckDependencies();
    _initialization->MainViewReady(this);
}

engine::Vector3 InitializationMainComponent::CameraPosition() const {
    engine::Transform* camera = _mainCameraTransform.get();
    return camera ? camera->position() : engine::Vector3::zero();
}

void InitializationMainComponent::EnableRecenter() {
    if (engine::GameObject* recenter = _recenterObject.get()) recenter->SetActive(true);
}

void InitializationMainComponent::NetworkingWarning(bool showWarning) {
    if (!showWarning) return;
    if (WarningDialogController* dialog = _warningDialog.get()) {
        dialog->ShowWarning(LocalisationProvider::GetResourceString("offline_warning"));
    }
}

void InitializationMainComponent::StartInputInteraction(IControllerView* controllerView) {
    // The dwell-click component may be null here; only the input component is required for the
    // call.
    if (AppInputComponent* input = _appInputComponent.get()) input->StartInteraction(_autoclickComponent.get(), controllerView);
}

std::shared_ptr<AppInput> InitializationMainComponent::AppInput() const {
    AppInputComponent* input = _appInputComponent.get();
    return input ? input->Presenter() : nullptr;
}

Autoclick* InitializationMainComponent::Autoclick() const {
    AutoclickComponent* autoclick = _autoclickComponent.get();
    return autoclick ? autoclick->Presenter() : nullptr;
}

TextInput* InitializationMainComponent::TextInput() const {
    TextInputComponent* textInput = _textInputComponent.get();
    return textInput ? &textInput->Presenter() : nullptr;
}

std::shared_ptr<VideoSpheres> InitializationMainComponent::VideoSpheres() const {
    // The search result is kept in the mutable field. A search that finds nothing leaves it empty,
    // so a later call searches again and can find spheres built under the root in the meantime.
    if (!_videoSpheresComponent) {
        if (engine::Transform* root = _navigationRoot.get()) {
            _videoSpheresComponent = root->gameObject()->GetComponentInChildren<VideoSpheresComponent>(true);
        }
    }
    VideoSpheresComponent* spheres = _videoSpheresComponent.get();
    return spheres ? spheres->Presenter() : nullptr;
}

}  // namespace corvalin

#include "core/startup/InitializationMainComponent.h"

#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

void InitializationMainComponent::OnEnable() {
    if (!IsFirstEnable()) return;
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

}  // namespace corvalin

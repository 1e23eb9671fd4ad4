#include "core/startup/InitializationMainComponent.h"

#include "core/startup/Initialization.h"
#include "core/startup/InitializationPlatformComponent.h"
#include "engine/kernel/Find.h"

namespace corvalin {

void InitializationMainComponent::OnEnable() {
    if (!IsFirstEnable()) return;
    if (Initialization* initialization = FindInitialization()) initialization->MainViewReady(this);
}

Initialization* InitializationMainComponent::FindInitialization() {
    auto* platform = engine::FindObjectOfType<InitializationPlatformComponent>(true);
    return platform ? platform->Presenter().get() : nullptr;
}

engine::Vector3 InitializationMainComponent::CameraPosition() const {
    engine::Transform* camera = _mainCameraTransform.get();
    return camera ? camera->position() : engine::Vector3::zero();
}

void InitializationMainComponent::EnableRecenter() {
    if (engine::GameObject* recenter = _recenterObject.get()) recenter->SetActive(true);
}

}  // namespace corvalin

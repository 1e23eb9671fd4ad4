/*
 * Creates the start-up presenter on demand, starts it from Awake, and moves the camera rig when
 * one is set.
 */
#include "core/startup/InitializationPlatformComponent.h"

#include "engine/kernel/MainThread.h"

namespace corvalin {

std::shared_ptr<Initialization> InitializationPlatformComponent::Presenter() {
    // Later calls share the first presenter, so the progress component and any links factory must
    // be set before the first call.
    if (!_presenter) {
        InitializationProgressComponent* progress = _initializationProgressComponent.get();
        ENGINE_ASSERT(progress, "the platform scene's start-up component needs its progress component");
        _presenter = std::make_shared<Initialization>(this, progress->Presenter(), _links);
    }
    return _presenter;
}

void InitializationPlatformComponent::MoveCameraTo(engine::Vector3 position) {
    if (engine::Transform* rig = _cameraTransform.get()) rig->SetPosition(position);
}

void InitializationPlatformComponent::Awake() { Presenter()->Init(); }

}  // namespace corvalin

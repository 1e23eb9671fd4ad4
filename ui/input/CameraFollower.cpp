/*
 * Copies the main camera's position, but not its rotation, to this object whenever it has to look
 * up a camera.
 */
#include "ui/input/CameraFollower.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

void CameraFollower::Awake() {
    // Must precede Follow, which moves nothing while this reference is unset.
    _transform = transform();
    Follow();
}

void CameraFollower::Update() {
    engine::Camera* camera = _mainCamera.get();
    if (!camera || !camera->enabled() || !camera->gameObject()->activeInHierarchy()) Follow();
}

void CameraFollower::Follow() {
    _mainCamera = engine::Camera::main();
    if (_mainCamera && _transform) _transform->SetPosition(_mainCamera->transform()->position());
}

}  // namespace corvalin

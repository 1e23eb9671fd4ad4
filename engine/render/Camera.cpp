/*
 * Keeps the list that camera lookups walk: OnEnable appends a camera and OnDisable takes it out
 * again.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"

namespace engine {

namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::main() {
    for (Camera* camera : Cameras()) {
        if (camera->gameObject()->tag() == "MainCamera") return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() {
    auto& cameras = Cameras();
    // The remaining cameras keep their order, which decides the camera main() picks when several
    // carry the tag.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

}  // namespace engine

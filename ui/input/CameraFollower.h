// Puts an object where the scene's main camera is whenever following (re)starts: when the component
// is created, and on any frame in which the camera it follows is gone, disabled or on an inactive
// object (then the scene's current main camera is taken). The position is copied only then, not
// every frame. With no main camera in the scene it tries again the next frame. Scene component,
// main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "engine/render/Camera.h"

namespace corvalin {

class CameraFollower : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_mainCamera);
        map.Remap(_transform);
    }

    engine::Camera* followedCamera() const { return _mainCamera.get(); }

private:
    void Follow();

    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Transform> _transform;
};

}  // namespace corvalin

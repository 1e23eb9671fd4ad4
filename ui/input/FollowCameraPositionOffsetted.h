// Hangs an object a fixed distance below a camera: after all per-frame updates its position becomes
// the camera's position lowered by the vertical offset (its rotation is left alone). Nothing moves
// while the camera or the object is missing. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"

namespace corvalin {

class FollowCameraPositionOffsetted : public engine::Component {
public:
    FollowCameraPositionOffsetted() = default;
    // Scene data: the camera followed, the distance below it and the object moved (its own transform
    // when null).
    FollowCameraPositionOffsetted(engine::Transform* cameraTransform, float verticalOffset,
                                  engine::Transform* transform = nullptr)
        : _cameraTransform(cameraTransform), _verticalOffset(verticalOffset), _transform(transform) {}

    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_cameraTransform);
        map.Remap(_transform);
    }

private:
    engine::Ref<engine::Transform> _cameraTransform;
    float _verticalOffset = 0;
    engine::Ref<engine::Transform> _transform;
};

}  // namespace corvalin

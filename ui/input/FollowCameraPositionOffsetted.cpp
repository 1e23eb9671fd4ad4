/*
 * Lowers an object below the camera along the world's vertical: camera height 1.6 and offset 0.5
 * give 1.1.
 */
#include "ui/input/FollowCameraPositionOffsetted.h"

#include "engine/math/Vector3.h"

namespace corvalin {

void FollowCameraPositionOffsetted::LateUpdate() {
    engine::Transform* moved = _transform ? _transform.get() : transform();
    if (!_cameraTransform || !moved) return;
    moved->SetPosition(_cameraTransform->position() + engine::Vector3(0, -1, 0) * _verticalOffset);
}

}  // namespace corvalin

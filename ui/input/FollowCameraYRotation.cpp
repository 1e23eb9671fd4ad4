/*
 * Moves an object around the camera's vertical axis to wherever the camera faces, with one routine
 * serving both the late update and the immediate call.
 */
#include "ui/input/FollowCameraYRotation.h"

#include "core/util/CameraUtils.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace corvalin {

using engine::Vector3;

void FollowCameraYRotation::Place() {
    engine::Transform* moved = _transform ? _transform.get() : transform();
    engine::Transform* camera = CameraUtils::CameraTransform();
    if (!moved || !camera) return;
    const Vector3 cameraPosition = camera->position();
    const Vector3 position = moved->position();
    // A magnitude is never negative, so this measures only once: an offset of (3, 4) on the ground
    // plane gives 5.
    if (_distanceToCameraAxis < 0) {
        _distanceToCameraAxis = Vector3(position.x - cameraPosition.x, 0, position.z - cameraPosition.z).magnitude();
    }
    // Looking straight up or down leaves no horizontal direction: the object goes onto the axis.
    Vector3 flat = camera->forward();
    flat.y = 0;
    flat = flat.normalized();
    const Vector3 placed(cameraPosition.x + flat.x * _distanceToCameraAxis, position.y,
                         cameraPosition.z + flat.z * _distanceToCameraAxis);
    moved->SetPosition(placed);
    // The height difference stays in the direction, so an object below the camera also tilts
    // downwards.
    moved->SetRotation(engine::Quaternion::LookRotation(placed - cameraPosition, Vector3::up()));
}

}  // namespace corvalin

/*
 * Answers position and tilt questions through one class-wide registration that Start sets, so
 * RequireCamera throws until a component has started.
 */
#include "core/util/CameraUtils.h"

#include "engine/kernel/Exceptions.h"

namespace corvalin {

using engine::Vector3;

void CameraUtils::Start() { _instance = this; }

engine::Transform* CameraUtils::CameraTransform() {
    // Null covers both a missing component and one without a camera transform.
    CameraUtils* registered = _instance.get();
    return registered ? registered->_cameraTransform.get() : nullptr;
}

engine::Transform& CameraUtils::RequireCamera() {
    engine::Transform* camera = CameraTransform();
    if (!camera) throw engine::NullReferenceException("No VR camera is registered with CameraUtils.");
    return *camera;
}

Vector3 CameraUtils::InFrontOfCamera(float distance) {
    engine::Transform& camera = RequireCamera();
    return camera.position() + camera.forward() * distance;
}

TiltDirection CameraUtils::GetCameraTilt() {
    engine::Transform& camera = RequireCamera();
    const Vector3 up = camera.up();
    if (!IsInRange(up.y, 0.0f, 0.5f)) return TiltDirection::None;
    Vector3 flatForward = camera.forward();
    flatForward.y = 0.0f;
    const Vector3 n = flatForward.normalized();
    // Removes the lean along the view, leaving the sideways part.
    const Vector3 v = Vector3::ProjectOnPlane(up, n);
    // Looking along +z the cross product is +x, so up = (0.96, 0.28, 0) gives d = 0.96: Positive,
    // a lean to the right.
    const float d = Vector3::Dot(v, Vector3::Cross(Vector3::up(), n));
    return d >= 0.0f ? TiltDirection::Positive : TiltDirection::Negative;
}

}  // namespace corvalin

// The registered VR camera and a few questions about where it looks. The scene sets the camera's
// transform on the component; the component registers itself class-wide when it starts (the last one
// started wins; the registration is never cleared, and reads null once that component is gone).
// Main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "engine/math/Vector3.h"

namespace corvalin {

// A strong sideways tilt of the head.
enum class TiltDirection { None = 0, Positive = 1, Negative = 2 };

class CameraUtils : public engine::Component {
public:
    void Start() override;

    // Scene data: the transform of the VR camera.
    void SetCameraTransform(engine::Transform* cameraTransform) { _cameraTransform = cameraTransform; }

    // The registered component's camera transform, or null when none is registered.
    static engine::Transform* CameraTransform();
    // The camera's position plus its forward direction times the distance. Throws a
    // NullReferenceException when no camera is registered.
    static engine::Vector3 InFrontOfCamera(float distance);
    // low <= value <= high.
    static bool IsInRange(float value, float low, float high) { return low <= value && value <= high; }
    // Positive or Negative when the camera's up direction leans 60 degrees or more from vertical but
    // not past horizontal (0 <= up.y <= 0.5), by the side it leans to as seen along the view; None
    // otherwise.
    static TiltDirection GetCameraTilt();

    // The registered camera's transform; throws a NullReferenceException when there is none.
    static engine::Transform& RequireCamera();

private:
    engine::Ref<engine::Transform> _cameraTransform;
    static inline engine::Ref<CameraUtils> _instance;
};

}  // namespace corvalin

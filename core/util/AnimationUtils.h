// Placement of panels on a circle around the viewer. Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "engine/math/Vector3.h"

namespace corvalin {

class AnimationUtils {
public:
    // Puts the transform on the horizontal circle around the registered camera (CameraUtils) whose
    // radius is the camera's distance to zeroPosition, at the angle animationParameter * -pi / 3
    // from the world's forward axis (each unit 60 degrees; 1 to the viewer's left), keeping the
    // transform's own height, and turns it to look horizontally away from the camera, world up as up.
    // Throws a NullReferenceException when no camera is registered.
    static void CircleRotate(engine::Transform& transform, engine::Vector3 zeroPosition, float animationParameter);
};

}  // namespace corvalin

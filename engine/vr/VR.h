// The VR runtime: head tracking with recentering, and the eye cameras it turns with the head.
// Main thread only.
//
// The host (or a test) sets the tracker's head orientation; the frame's input phase latches it and
// sets it as the local rotation of every enabled camera that renders for an eye (stereo target eye
// not None), so a camera under a rig object turns relative to the rig. Only orientation is tracked
// (a phone headset has no position tracking). Recenter makes the current yaw straight ahead: the
// head's (and the controller's) orientation is reported relative to it from then on, at once and
// in every later frame. Runtime::Reset clears the pose and the recentering.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace engine {

class VR {
public:
    // Host side: the tracker's raw orientation, taken at the next frame.
    static void SetHeadPose(Quaternion rotation);

    // The head's orientation for this frame, recentered.
    static Quaternion headRotation();
    // The current head yaw becomes forward; pitch and roll stay as they are. Applies to the cameras
    // at once.
    static void Recenter();
    // The yaw (degrees, 0..360) that recentering took away from the tracker's orientation.
    static float recenterYaw();
    // Turns a raw tracked orientation into the recentered space.
    static Quaternion Recentered(Quaternion raw);

    // The enabled camera that renders for that eye (Both counts for each), first in camera order, or
    // null.
    static Camera* EyeCamera(StereoTargetEyeMask eye);

private:
    static void Install();
    static void Latch();
    static void ApplyToCameras();
};

}  // namespace engine

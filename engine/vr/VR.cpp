/*
 * Turns the posted head pose into camera rotations. Latch takes the pose for the frame and applies
 * it; Recenter changes only the yaw offset and applies it again. The raw pose stays stored, and
 * the offset is taken off whenever a rotation is read.
 */
#include "engine/vr/VR.h"
#include "engine/kernel/InputModule.h"

#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Transform.h"

namespace engine {

namespace {

struct VrState {
    Quaternion postedHead = Quaternion::identity();
    Quaternion rawHead = Quaternion::identity();
    float recenterYaw = 0.0f;
    bool installed = false;
};

VrState& vrState() {
    static VrState state;
    return state;
}

}  // namespace

void VR::Install() { InstallInputModule(vrState(), Latch); }

void VR::Latch() {
    vrState().rawHead = vrState().postedHead;
    ApplyToCameras();
}

void VR::ApplyToCameras() {
    Quaternion head = headRotation();
    for (Camera* camera : Camera::allCameras()) {
        if (camera->stereoTargetEye() != StereoTargetEyeMask::None) camera->transform()->SetLocalRotation(head);
    }
}

void VR::SetHeadPose(Quaternion rotation) {
    Install();
    vrState().postedHead = rotation.normalized();
}

// Multiplying on the left turns about the tracking space's up axis, not the head's own: with a
// recentred yaw of 90, a raw yaw of 120 reads as 30.
Quaternion VR::Recentered(Quaternion raw) { return Quaternion::AngleAxis(-vrState().recenterYaw, Vector3::up()) * raw; }

Quaternion VR::headRotation() { return Recentered(vrState().rawHead); }

void VR::Recenter() {
    Install();
    // The Euler yaw is the heading also when looking straight up or down (roll folds into it there).
    vrState().recenterYaw = vrState().rawHead.eulerAngles().y;
    ApplyToCameras();
}

float VR::recenterYaw() { return vrState().recenterYaw; }

Camera* VR::EyeCamera(StereoTargetEyeMask eye) {
    for (Camera* camera : Camera::allCameras()) {
        StereoTargetEyeMask target = camera->stereoTargetEye();
        // Asking for None matches only a camera set to None, never one that renders for both eyes.
        if (target == eye || (target == StereoTargetEyeMask::Both && eye != StereoTargetEyeMask::None)) return camera;
    }
    return nullptr;
}

}  // namespace engine

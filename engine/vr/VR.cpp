#include "engine/vr/VR.h"
#include "engine/kernel/InputModule.h"

#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Transform.h"

namespace engine {

namespace {

struct State {
    Quaternion postedHead = Quaternion::identity();
    Quaternion rawHead = Quaternion::identity();
    float recenterYaw = 0.0f;
    bool installed = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void VR::Install() { InstallInputModule(S(), Latch); }

void VR::Latch() {
    S().rawHead = S().postedHead;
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
    S().postedHead = rotation.normalized();
}

Quaternion VR::Recentered(Quaternion raw) { return Quaternion::AngleAxis(-S().recenterYaw, Vector3::up()) * raw; }

Quaternion VR::headRotation() { return Recentered(S().rawHead); }

void VR::Recenter() {
    Install();
    // The Euler yaw is the heading also when looking straight up or down (roll folds into it there).
    S().recenterYaw = S().rawHead.eulerAngles().y;
    ApplyToCameras();
}

float VR::recenterYaw() { return S().recenterYaw; }

Camera* VR::EyeCamera(StereoTargetEyeMask eye) {
    for (Camera* camera : Camera::allCameras()) {
        StereoTargetEyeMask target = camera->stereoTargetEye();
        if (target == eye || (target == StereoTargetEyeMask::Both && eye != StereoTargetEyeMask::None)) return camera;
    }
    return nullptr;
}

}  // namespace engine

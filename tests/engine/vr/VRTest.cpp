/*
 * Checks how head and controller input reaches the scene. Poses, buttons and touches posted from
 * outside wait for the next frame, which turns the eye cameras or updates the controller's state.
 * Recenter is the exception: it takes effect at once and turns both the head and the controller to
 * the new forward. The tests therefore post input, run a frame and then read, except where they
 * check that very timing.
 */
#include "engine/vr/VR.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Transform.h"
#include "engine/vr/Controller.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class VRTest : public corvalin::testing::EngineTest {
protected:
    // The mask decides whether the head pose drives the camera; a null rig makes it a root object.
    Camera* Eye(const char* name, StereoTargetEyeMask eye, Transform* rig) {
        GameObject* object = GameObject::Create(name, rig);
        auto* camera = object->AddComponent<Camera>();
        camera->SetStereoTargetEye(eye);
        return camera;
    }
};

void ExpectNear(Vector3 expected, Vector3 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << actual.ToString();
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << actual.ToString();
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << actual.ToString();
}

TEST_F(VRTest, HeadPoseTurnsTheEyeCamerasAtTheNextFrame) {
    GameObject* rig = GameObject::Create("rig");
    rig->transform()->SetEulerAngles({0, 90, 0});
    Camera* left = Eye("left", StereoTargetEyeMask::Left, rig->transform());
    Camera* right = Eye("right", StereoTargetEyeMask::Right, rig->transform());
    Camera* ui = Eye("ui", StereoTargetEyeMask::None, nullptr);
    // Eye cameras are found by their mask before any frame has run.
    EXPECT_EQ(left, VR::EyeCamera(StereoTargetEyeMask::Left));
    EXPECT_EQ(right, VR::EyeCamera(StereoTargetEyeMask::Right));

    VR::SetHeadPose(Quaternion::Euler(-20, 30, 0));
    // The pose is only stored here; the cameras turn during the next frame.
    EXPECT_EQ(Quaternion::identity(), left->transform()->localRotation());
    Frames(1);
    for (Camera* eye : {left, right}) {
        EXPECT_EQ(Quaternion::Euler(-20, 30, 0), eye->transform()->localRotation());
        // The head pose is written to the local rotation, so the rig's yaw of 90 adds to the
        // head's 30, giving 120, and the pitch is kept.
        ExpectNear(Quaternion::Euler(-20, 120, 0) * Vector3::forward(), eye->transform()->forward());
    }
    // A camera with the None mask is left alone.
    EXPECT_EQ(Quaternion::identity(), ui->transform()->localRotation());
}

TEST_F(VRTest, RecenterMakesTheCurrentYawForwardAtOnce) {
    struct Case { Vector3 head; float yaw; Vector3 after; };
    const Case cases[] = {
        {{0, 90, 0}, 90, {0, 0, 0}},
        {{30, 200, 0}, 200, {30, 0, 0}},      // the pitch stays
        {{-10, 45, 15}, 45, {350, 0, 15}},    // and the roll
        {{90, 70, 0}, 70, {90, 0, 0}},        // straight down: the heading is the yaw
    };
    for (const Case& c : cases) {
        // A fresh runtime for each case keeps the camera and recenter yaw of the previous one out
        // of it.
        Runtime::Reset();
        Camera* eye = Eye("eye", StereoTargetEyeMask::Both, nullptr);
        VR::SetHeadPose(Quaternion::Euler(c.head));
        Frames(1);
        VR::Recenter();
        EXPECT_NEAR(c.yaw, VR::recenterYaw(), 1e-2f);
        // Rotations are compared by the angle between them, because one rotation can have several
        // Euler forms: a pitch of -10 is also 350, and looking straight down mixes yaw with roll.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(c.after), VR::headRotation()), 1e-2f)
            << VR::headRotation().eulerAngles().ToString();
        // No frame has run since Recenter, so the eye camera must have been turned by the call
        // itself.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(c.after), eye->transform()->localRotation()), 1e-2f);
        // Turning the head further after the recenter is relative to the new forward.
        VR::SetHeadPose(Quaternion::Euler(0, c.yaw + 10, 0));
        // In the first case the head goes to yaw 100, and taking off the recenter yaw of 90 leaves
        // 10.
        Frames(1);
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(0, 10, 0), eye->transform()->localRotation()), 1e-2f);
    }
}

TEST_F(VRTest, ControllerButtonsLatchPerFrameAndFollowTheRecenter) {
    Controller::SetConnected(true);
    Controller::SetOrientation(Quaternion::Euler(0, 50, 0));
    Controller::PostButton(ControllerButton::Click, true);
    Controller::PostTouch(true, {0.25f, 0.75f});
    EXPECT_FALSE(Controller::isConnected());
    Frames(1);
    EXPECT_TRUE(Controller::isConnected());
    EXPECT_TRUE(Controller::clickButtonDown());
    EXPECT_TRUE(Controller::clickButton());
    EXPECT_TRUE(Controller::touchDown());
    EXPECT_EQ(Vector2(0.25f, 0.75f), Controller::touchPos());
    EXPECT_FALSE(Controller::appButton());
    // The down edge lasts one frame, while the held state stays until the release.
    Frames(1);
    EXPECT_FALSE(Controller::clickButtonDown());
    EXPECT_TRUE(Controller::clickButton());
    Controller::PostButton(ControllerButton::Click, false);
    Controller::PostButton(ControllerButton::App, true);
    // Pressed and released between two frames, the button still reports both edges, so a quick tap
    // is not lost.
    Controller::PostButton(ControllerButton::App, false);
    Frames(1);
    EXPECT_TRUE(Controller::clickButtonUp());
    EXPECT_TRUE(Controller::appButtonDown());
    EXPECT_TRUE(Controller::appButtonUp());
    EXPECT_FALSE(Controller::homeButtonDown());

    VR::SetHeadPose(Quaternion::Euler(0, 40, 0));
    Frames(1);
    VR::Recenter();
    // The controller's yaw of 50 less the recenter yaw of 40 leaves 10, with no frame in between.
    EXPECT_EQ(Quaternion::Euler(0, 10, 0), Controller::orientation());

    Controller::SetConnected(false);
    Frames(1);
    EXPECT_FALSE(Controller::isConnected());
    EXPECT_FALSE(Controller::isTouching());
    // Losing the connection ends the touch without an up edge, so it is not taken for a lifted
    // finger.
    EXPECT_FALSE(Controller::touchUp());
}

}  // namespace
}  // namespace engine

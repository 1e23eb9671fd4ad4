/*
 * Checks the components that place, turn, fade or show objects according to the pose of a head
 * camera. The fixture builds that camera, and tests turn it through Look, run a frame so that the
 * pose arrives, and compare the result with positions worked out by hand. Some effects are checked
 * without a frame in between, because recentering and deactivating must act at once. AppInput,
 * BottomButtons and UserAppSettings are registered in the Container before the components that
 * depend on them are added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/di/Container.h"
#include "core/settings/UserAppSettings.h"
#include "core/util/CameraUtils.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vr/VR.h"
#include "tests/support/EngineFixture.h"
#include "ui/input/ActivateObjectIfXRotHigher.h"
#include "ui/input/AngledCanvasGroupFader.h"
#include "ui/input/AppInput.h"
#include "ui/input/CameraFollower.h"
#include "ui/input/FollowCameraPositionOffsetted.h"
#include "ui/input/FollowCameraYRotation.h"
#include "ui/input/RecenterComponent.h"
#include "ui/input/ViewerDistanceView.h"
#include "ui/scenes/BottomButtonsBuilder.h"

using namespace corvalin;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares each coordinate with an absolute tolerance, because rotated positions carry rounding
// errors: a yaw of 90 degrees doesn't give an exact zero for z.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A head camera turned by the VR runtime and registered as the VR camera.
class PlacementTest : public corvalin::testing::EngineTest {
protected:
    // One test calls this again after a Runtime::Reset, so it has to build everything from an
    // empty scene and reassign the camera pointer.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* head = GameObject::Create("Head");
        head->SetTag("MainCamera");
        head->AddComponent<engine::Camera>()->SetStereoTargetEye(engine::StereoTargetEyeMask::Both);
        head->AddComponent<CameraUtils>()->SetCameraTransform(head->transform());
        camera = head->transform();
        Frames(1);
    }
    // Degrees; positive pitch looks down. Reaches the camera with the next frame.
    static void Look(float pitchDown, float yaw) { engine::VR::SetHeadPose(Quaternion::Euler(pitchDown, yaw, 0)); }

    engine::Transform* camera = nullptr;
};

TEST_F(PlacementTest, TheFollowerKeepsItsFirstRadiusAndStandsStraightAheadAfterRecentering) {
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetPosition(Vector3(3, -1, 4));  // 5 from the camera's axis
    auto* follower = panel->AddComponent<FollowCameraYRotation>(panel->transform());
    // The radius is horizontal: x = 3 and z = 4 give 5. The height of -1 is kept, and with the
    // camera looking along +z the panel lands at (0, -1, 5).
    Frames(1);
    EXPECT_FLOAT_EQ(follower->distanceToCameraAxis(), 5.0f);
    ExpectNear(panel->transform()->position(), Vector3(0, -1, 5));
    // Faces away from the viewer, tilted by the height difference.
    ExpectNear(panel->transform()->forward(), Vector3(0, -1, 5).normalized());

    // Moved by something else: the radius stays the first one.
    panel->transform()->SetPosition(Vector3(0, -1, 1));
    // Yaw 90 looks along +x. Had the radius been measured again after the move, the panel would
    // end at x = 1 instead of 5.
    Look(0, 90);
    Frames(1);
    ExpectNear(panel->transform()->position(), Vector3(5, -1, 0));

    // The pitch of 10 degrees must affect neither height nor radius; only the yaw of 60 is taken
    // over by recentering, after which straight ahead is +z again.
    Look(10, 60);
    Frames(1);
    auto* recenter = GameObject::Create("Recenter")->AddComponent<RecenterComponent>(follower);
    recenter->Recenter();  // no frame: the follower is placed at once
    EXPECT_NEAR(engine::VR::recenterYaw(), 60.0f, 1e-3f);
    ExpectNear(panel->transform()->position(), Vector3(0, -1, 5));
}

TEST_F(PlacementTest, LookingStraightUpOrDownPutsTheFollowerOnTheVerticalAxisWithAValidRotation) {
    // At 90 degrees up or down the view direction has no horizontal part, so there is no direction
    // in which to set the panel. The expected outcome is radius zero at the kept height.
    for (float pitch : {90.0f, -90.0f}) {
        SCOPED_TRACE(pitch);
        // Both pitches run within one test, so the scene of the previous round is dropped and the
        // fixture rebuilt.
        engine::Runtime::Reset();
        SetUp();
        GameObject* panel = GameObject::Create("Panel");
        panel->transform()->SetPosition(Vector3(0, -2, 3));
        panel->AddComponent<FollowCameraYRotation>();
        Look(pitch, 30);
        Frames(2);
        ExpectNear(panel->transform()->position(), Vector3(0, -2, 0));
        const Quaternion rotation = panel->transform()->rotation();
        for (float part : {rotation.x, rotation.y, rotation.z, rotation.w}) EXPECT_TRUE(std::isfinite(part));
        // The dot product of a quaternion with itself is its squared length, which is 1 for a
        // valid rotation.
        EXPECT_NEAR(Quaternion::Dot(rotation, rotation), 1.0f, 1e-5f);
    }
}

TEST_F(PlacementTest, TheRecenterButtonIsMadeOnceShowsFromTheBarrierAndRecentersOnClick) {
    auto input = std::make_shared<AppInput>();
    Container::RegisterInstance<AppInput>(input);
    BottomButtons* bottomButtons = BuildBottomButtons();
    // The empty deleter leaves the object alone when the container lets go of its pointer, so the
    // shared pointer takes no ownership.
    Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));

    GameObject* control = GameObject::Create("Recenter");
    // Kept inactive while the components are added, so that activation finds all three in place.
    control->SetActive(false);
    control->transform()->SetPosition(Vector3(0, -3, 3));
    auto* follower = control->AddComponent<FollowCameraYRotation>();
    // Added without a target; by the time the control is active, the target is the button that
    // RecenterComponent made.
    control->AddComponent<ActivateObjectIfXRotHigher>(nullptr);
    auto* recenter = control->AddComponent<RecenterComponent>(follower);
    control->SetActive(true);

    BottomButtonComponent* button = recenter->bottomButtonComponent();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transform()->parent(), control->transform());
    EXPECT_EQ(button->shownButton(), bottomButtons->Get(BottomButtonType::Recenter));
    EXPECT_EQ(control->GetComponent<ActivateObjectIfXRotHigher>()->targetObject(), button->gameObject());

    const struct {
        float pitch;
        // The barrier of 45 degrees is inclusive. Going from 45 to 44.9 shows that the button
        // hides again, and -50 that looking up doesn't count.
        bool shown;
    } cases[] = {{0, false}, {45, true}, {44.9f, false}, {80, true}, {-50, false}};
    for (const auto& c : cases) {
        Look(c.pitch, 0);
        Frames(1);
        EXPECT_EQ(button->gameObject()->activeInHierarchy(), c.shown) << "pitch " << c.pitch;
    }

    // Disabling and enabling keeps the one button.
    control->SetActive(false);
    control->SetActive(true);
    EXPECT_EQ(recenter->bottomButtonComponent(), button);
    EXPECT_EQ(control->transform()->childCount(), 1u);

    // The pitch has to be past the barrier, or the button would be hidden; the yaw of 40 is what
    // the click must recenter to.
    Look(50, 40);
    Frames(1);
    ASSERT_TRUE(button->gameObject()->activeInHierarchy());
    button->Click();
    EXPECT_NEAR(engine::VR::recenterYaw(), 40.0f, 1e-3f);
    ExpectNear(control->transform()->position(), Vector3(0, -3, 3));

    // Gone from the input presenter once destroyed: a later pass does not reach it.
    engine::Object::Destroy(control);
    // The destroyed control is gone only after a frame, so the pass has to follow it. There is no
    // expectation afterwards: the pass just has to complete.
    Frames(1);
    input->Interact(*camera, true);
}

TEST_F(PlacementTest, TheFaderFollowsThePitchWhileActiveAndIsFullyVisibleOtherwise) {
    GameObject* reticle = GameObject::Create("Reticle");
    AngledCanvasGroupFader::SceneValues values;
    values.transformToTest = camera;
    values.canvasGroup = reticle->AddComponent<engine::CanvasGroup>();
    auto* fader = reticle->AddComponent<AngledCanvasGroupFader>(values);
    engine::CanvasGroup* group = values.canvasGroup;
    EXPECT_EQ(fader->state(), AngledCanvasGroupFader::FaderState::Inactive);

    // An active fader would give 0.5 at this pitch, so an alpha of 1 shows that it isn't running.
    Look(45, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "inactive at start";

    fader->Activate();
    const struct {
        float pitch, alpha;
    } cases[] = {{45, 0.5f}, {40, 0}, {20, 0}, {-30, 0}, {50, 1}, {70, 1}, {42.5f, 0.15625f}};
    for (const auto& c : cases) {
        Look(c.pitch, 0);
        Frames(1);
        EXPECT_NEAR(group->alpha(), c.alpha, 1e-5f) << "pitch " << c.pitch;
    }

    Look(45, 0);
    Frames(1);
    fader->Deactivate();
    // Full visibility returns within the call; the frame after it shows that no late update fades
    // the group again.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    fader->Activate();
    Frames(1);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    fader->SetEnabled(false);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(fader->state(), AngledCanvasGroupFader::FaderState::Inactive);
    fader->SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "enabling again does not activate";
}

TEST_F(PlacementTest, AViewDistanceChangeMovesTheObjectOnlyPastTheEpsilonAndResetsItsSideways) {
    auto settings = UserAppSettings::CreateDefaultSettings();
    Container::RegisterInstance<UserAppSettings>(settings);
    GameObject* root = GameObject::Create("Windows");
    auto* view = root->AddComponent<ViewerDistanceView>(root->transform());
    (void)view;
    Frames(1);
    ExpectNear(root->transform()->localPosition(), Vector3(0, 0, 3));

    // An offset put in by hand, so that the test can tell an untouched position from one written
    // again.
    root->transform()->SetLocalPosition(Vector3(1, 2, 3));
    // A change of 0.00005 is below the epsilon, so the position isn't written and the offset
    // survives. The later step of 0.5 is written and clears x and y.
    settings->SetViewDistance(3.00005f);
    Frames(1);
    ExpectNear(root->transform()->localPosition(), Vector3(1, 2, 3));

    settings->SetViewDistance(3.5f);
    Frames(1);
    ExpectNear(root->transform()->localPosition(), Vector3(0, 0, 3.5f));

    // The transition scale multiplies the distance.
    GameObject* scaled = GameObject::Create("Scaled");
    // With a null transform the component moves its own object, to 3.5 * 0.5 = 1.75.
    scaled->AddComponent<ViewerDistanceView>(nullptr, 0.5f);
    Frames(1);
    ExpectNear(scaled->transform()->localPosition(), Vector3(0, 0, 1.75f));
}

TEST_F(PlacementTest, TheCameraFollowerFollowsAgainWhenItsCameraIsDisabledAndTheOffsetFollowerHangsBelow) {
    camera->SetPosition(Vector3(1, 2, 3));
    GameObject* follower = GameObject::Create("Follower");
    auto* cameraFollower = follower->AddComponent<CameraFollower>();
    // The position is copied as soon as the component is added, without a frame.
    ExpectNear(follower->transform()->position(), Vector3(1, 2, 3));

    // Only a restart copies the position.
    camera->SetPosition(Vector3(4, 5, 6));
    Frames(1);
    ExpectNear(follower->transform()->position(), Vector3(1, 2, 3));

    GameObject* other = GameObject::Create("OtherCamera");
    other->SetTag("MainCamera");
    other->transform()->SetPosition(Vector3(-1, 0, 0));
    other->AddComponent<engine::Camera>();
    // Both cameras carry the MainCamera tag, so disabling the first leaves the other to be found,
    // and the follower takes over its position.
    camera->GetComponent<engine::Camera>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(cameraFollower->followedCamera(), other->GetComponent<engine::Camera>());
    ExpectNear(follower->transform()->position(), Vector3(-1, 0, 0));

    GameObject* hanging = GameObject::Create("Hanging");
    hanging->AddComponent<FollowCameraPositionOffsetted>(other->transform(), 1.5f);
    Frames(1);
    ExpectNear(hanging->transform()->position(), Vector3(-1, -1.5f, 0));
}

}  // namespace

/*
 * Checks where the arm model puts the elbow, wrist and controller for given orientations, and how
 * the controller's presenter places and colours the pointer. The arm tests pass an origin, the
 * head and the controller's transform to UpdateArm, then read the joints from the model and the
 * final pose from the transform. Each case uses a new model, while the two transforms last for the
 * whole test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/Configuration.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/input/AppInput.h"
#include "ui/input/ArmModel.h"
#include "ui/input/CardboardController.h"
#include "ui/input/ControllerComponent.h"

using namespace corvalin;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Reports a chosen orientation and hand and is always available, so a test controls what the arm
// model reads from it.
class FixedOrigin : public IControllerStateOrigin {
public:
    FixedOrigin(Quaternion orientation, bool rightHand) : orientation(orientation), rightHand(rightHand) {}
    Quaternion Orientation() override { return orientation; }
    bool IsRightHand() override { return rightHand; }
    bool IsControllerAvailable() override { return true; }
    Quaternion orientation;
    bool rightHand;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Supplies the two transforms the model works with. Tests that do not move the head expect it at
// the origin, where positions relative to the head equal world positions.
class ArmModelTest : public corvalin::testing::EngineTest {
protected:
    engine::Transform* head = nullptr;
    engine::Transform* controller = nullptr;
    void SetUp() override {
        // The base set-up resets the engine, so it has to run before the objects are created.
        EngineTest::SetUp();
        head = engine::GameObject::Create("head")->transform();
        controller = engine::GameObject::Create("controller")->transform();
    }
};

TEST_F(ArmModelTest, ThePhoneHeadsetOriginRestsAtAFixedOffsetFromTheHead) {
    head->SetPosition(Vector3(1, 2, 3));
    CardboardController origin;
    ArmModel arm;
    arm.UpdateArm(origin, *head, *controller);
    // Elbow and wrist are relative to the head: its position (1, 2, 3) does not show in them, only
    // in the controller's transform below. The negative x puts this arm on the left.
    ExpectNear(arm.elbowPosition(), Vector3(-0.585f, -1.5f, 0.015f));
    ExpectNear(arm.wristPosition(), Vector3(-0.585f, -1.5f, 0.765f));
    // Along z the wrist is 0.75 ahead of the elbow and the controller another 0.15, so 0.015 +
    // 0.75 + 0.15 = 0.915, added to the head's 3.
    ExpectNear(controller->position(), Vector3(1 - 0.585f, 2 - 1.5f, 3 + 0.915f));
}

TEST_F(ArmModelTest, ExtensionFollowsThePitchAndAControllerPointingBackDoesNotBendTheWrist) {
    struct Case {
        float pitchUp;
        float expectedExtension;  // share of the extension offset added to the elbow
    };
    // The share grows evenly from 7 to 60 degrees and is clamped outside that range: 33.5 gives
    // (33.5 - 7) / (60 - 7) = 0.5, and 80 still gives 1.
    const Case cases[] = {{0, 0}, {7, 0}, {33.5f, 0.5f}, {60, 1}, {80, 1}};
    for (const auto& c : cases) {
        // Pitching up is a negative rotation about x, hence the minus sign.
        FixedOrigin origin(Quaternion::Euler(-c.pitchUp, 0, 0), true);
        ArmModel arm;
        arm.UpdateArm(origin, *head, *controller);
        // The elbow's rest position times 3 plus the scaled offset times the ratio.
        Vector3 expected = Vector3(0.585f, -1.5f, 0.015f) + Vector3(-0.39f, 0.42f, 0.24f) * c.expectedExtension;
        ExpectNear(arm.elbowPosition(), expected);
    }
    FixedOrigin backwards(Quaternion::Euler(0, 180, 0), true);
    ArmModel arm;
    arm.UpdateArm(backwards, *head, *controller);
    // t = 0: the wrist keeps the elbow's rotation, pointing back as the controller does.
    Vector3 wristToController = arm.controllerPosition() - arm.wristPosition();
    // The controller's 0.15 offset from the wrist keeps its length but now runs towards negative
    // z.
    ExpectNear(wristToController, Vector3(0, 0, -0.15f));
}

TEST_F(ArmModelTest, JointPositionsMatchTheSinglePrecisionReferenceForBothHands) {
    // Worked out once, apart from the engine's math, in single precision in the model's order of
    // operations: the elbow, wrist and controller with the head at the origin.
    struct Case {
        const char* pose;
        bool rightHand;
        Vector3 elbow, wrist, controller;
    };
    // Left-hand rows mirror only the elbow's x; the steps from elbow to wrist to controller are
    // the same for both hands. At yaw 90 the forearm turns only part of the way: the wrist is
    // about (0.615, 0, 0.430) from the elbow, still 0.75 long, while the controller, turned fully,
    // adds its 0.15 along x alone.
    const Case cases[] = {
        {"pitch 0", true, {0.5850000f, -1.5000000f, 0.0150000f}, {0.5850000f, -1.5000000f, 0.7650000f}, {0.5850000f, -1.5000000f, 0.9150000f}},
        {"pitch 7", true, {0.5850000f, -1.5000000f, 0.0150000f}, {0.5850000f, -1.4450686f, 0.7629856f}, {0.5850000f, -1.4267882f, 0.9118675f}},
        {"pitch 33.5", true, {0.3900000f, -1.2900000f, 0.1350000f}, {0.3900000f, -1.0823168f, 0.8556717f}, {0.3900000f, -0.9995262f, 0.9807546f}},
        {"pitch 60", true, {0.1950000f, -1.0799999f, 0.2550000f}, {0.1950000f, -0.8054606f, 0.9529457f}, {0.1950000f, -0.6755568f, 1.0279458f}},
        {"pitch 80", true, {0.1950000f, -1.0799999f, 0.2550000f}, {0.1950000f, -0.7190363f, 0.9124233f}, {0.1950000f, -0.5713152f, 0.9384705f}},
        {"yaw 90", true, {0.5850000f, -1.5000000f, 0.0150000f}, {1.1998177f, -1.5000000f, 0.4445337f}, {1.3498176f, -1.5000000f, 0.4445337f}},
        {"straight back", true, {0.5850000f, -1.5000000f, 0.0150000f}, {0.5849999f, -1.5000000f, -0.7350000f}, {0.5849999f, -1.5000000f, -0.8850000f}},
        {"pitch 0", false, {-0.5850000f, -1.5000000f, 0.0150000f}, {-0.5850000f, -1.5000000f, 0.7650000f}, {-0.5850000f, -1.5000000f, 0.9150000f}},
        {"pitch 7", false, {-0.5850000f, -1.5000000f, 0.0150000f}, {-0.5850000f, -1.4450686f, 0.7629856f}, {-0.5850000f, -1.4267882f, 0.9118675f}},
        {"pitch 33.5", false, {-0.3900000f, -1.2900000f, 0.1350000f}, {-0.3900000f, -1.0823168f, 0.8556717f}, {-0.3900000f, -0.9995262f, 0.9807546f}},
        {"pitch 60", false, {-0.1950000f, -1.0799999f, 0.2550000f}, {-0.1950000f, -0.8054606f, 0.9529457f}, {-0.1950000f, -0.6755568f, 1.0279458f}},
        {"pitch 80", false, {-0.1950000f, -1.0799999f, 0.2550000f}, {-0.1950000f, -0.7190363f, 0.9124233f}, {-0.1950000f, -0.5713152f, 0.9384705f}},
        {"yaw 90", false, {-0.5850000f, -1.5000000f, 0.0150000f}, {0.0298176f, -1.5000000f, 0.4445337f}, {0.1798176f, -1.5000000f, 0.4445337f}},
        {"straight back", false, {-0.5850000f, -1.5000000f, 0.0150000f}, {-0.5850001f, -1.5000000f, -0.7350000f}, {-0.5850001f, -1.5000000f, -0.8850000f}},
    };
    auto orientation = [](const std::string& pose) {
        if (pose == "yaw 90") return Quaternion::Euler(0, 90, 0);
        if (pose == "straight back") return Quaternion::Euler(0, 180, 0);
        // Skips the six characters of "pitch ", so "pitch 33.5" yields 33.5. A pose name not
        // handled above must have its number at that place.
        return Quaternion::Euler(-std::stof(pose.substr(6)), 0, 0);  // "pitch N": N degrees up
    };
    for (const Case& c : cases) {
        // Each pose appears once per hand, so a failure message needs both to identify its row.
        SCOPED_TRACE(std::string(c.pose) + (c.rightHand ? ", right hand" : ", left hand"));
        FixedOrigin origin(orientation(c.pose), c.rightHand);
        ArmModel arm;
        arm.UpdateArm(origin, *head, *controller);
        // Much tighter than the default tolerance: floats just above 1 are about 1.2e-7 apart, so
        // a change in the model's order of operations can be enough to fail here.
        ExpectNear(arm.elbowPosition(), c.elbow, 2e-6f);
        ExpectNear(arm.wristPosition(), c.wrist, 2e-6f);
        // The head stays at the origin, so this world position can be compared with the
        // head-relative table value.
        ExpectNear(controller->position(), c.controller, 2e-6f);
        EXPECT_TRUE(controller->rotation() == origin.orientation) << "the torso faces forward";
    }
}

TEST_F(ArmModelTest, ThePresenterRegistersTheControllerAndThePlatformOriginsAndMovesThePointer) {
    auto input = std::make_shared<AppInput>();
    // The fixture resets the container before each test, so these are registered anew, ahead of
    // the component that brings up the presenter.
    Container::RegisterInstance<AppInput>(input);
    Container::RegisterInstance<IConfiguration>(std::make_shared<Configuration>(nullptr));
    engine::GameObject* pointer = engine::GameObject::Create("pointer");
    auto* mesh = pointer->AddComponent<engine::MeshRenderer>();
    // The colour checks below read the mesh's material, so it is given one first.
    mesh->SetSharedMaterial(engine::Material::Create(engine::Shader::Find("Unlit/Color")));
    ControllerComponent::SceneValues values;
    values.transform = controller;
    values.pointerTransform = pointer->transform();
    values.pointerMesh = mesh;
    values.activeColor = engine::Color(0, 1, 0, 1);
    values.inactiveColor = engine::Color(1, 0, 0, 1);
    auto* view = engine::GameObject::Create("view")->AddComponent<ControllerComponent>(values);
    Controller* presenter = view->Presenter();
    // The presenter has an origin at this point, though one without an available controller; the
    // pointer calls below work all the same.
    EXPECT_FALSE(presenter->StateOrigin()->IsControllerAvailable());

    // A hit puts the pointer exactly at the given point, whatever the controller's pose, and shows
    // the active colour.
    presenter->ObserveSimpleHit(Vector3(0, 0, 4));
    ExpectNear(pointer->transform()->position(), Vector3(0, 0, 4));
    EXPECT_EQ(mesh->material()->color(), engine::Color(0, 1, 0, 1));
    // Nothing hit: the pointer rests 15 units along the controller's ray.
    controller->SetPosition(Vector3(1, 2, 3));
    // A yaw of 90 turns forward from z to x, so 15 units from (1, 2, 3) end at (1 + 15, 2, 3) =
    // (16, 2, 3).
    controller->SetRotation(Quaternion::Euler(0, 90, 0));
    presenter->ObserveNoHit();
    ExpectNear(pointer->transform()->position(), Vector3(16, 2, 3));
    EXPECT_EQ(mesh->material()->color(), engine::Color(1, 0, 0, 1));
}

}  // namespace

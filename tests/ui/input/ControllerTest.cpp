#include <gtest/gtest.h>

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

class FixedOrigin : public IControllerStateOrigin {
public:
    FixedOrigin(Quaternion orientation, bool rightHand) : orientation(orientation), rightHand(rightHand) {}
    Quaternion Orientation() override { return orientation; }
    bool IsRightHand() override { return rightHand; }
    bool IsControllerAvailable() override { return true; }
    Quaternion orientation;
    bool rightHand;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class ArmModelTest : public corvalin::testing::EngineTest {
protected:
    engine::Transform* head = nullptr;
    engine::Transform* controller = nullptr;
    void SetUp() override {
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
    ExpectNear(arm.elbowPosition(), Vector3(-0.585f, -1.5f, 0.015f));
    ExpectNear(arm.wristPosition(), Vector3(-0.585f, -1.5f, 0.765f));
    ExpectNear(controller->position(), Vector3(1 - 0.585f, 2 - 1.5f, 3 + 0.915f));
}

TEST_F(ArmModelTest, ExtensionFollowsThePitchAndAControllerPointingBackDoesNotBendTheWrist) {
    struct Case {
        float pitchUp;
        float expectedExtension;  // share of the extension offset added to the elbow
    };
    const Case cases[] = {{0, 0}, {7, 0}, {33.5f, 0.5f}, {60, 1}, {80, 1}};
    for (const auto& c : cases) {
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
    ExpectNear(wristToController, Vector3(0, 0, -0.15f));
}

TEST_F(ArmModelTest, ThePresenterRegistersTheControllerAndThePlatformOriginsAndMovesThePointer) {
    auto input = std::make_shared<AppInput>();
    Container::RegisterInstance<AppInput>(input);
    Container::RegisterInstance<IConfiguration>(std::make_shared<Configuration>(nullptr));
    engine::GameObject* pointer = engine::GameObject::Create("pointer");
    auto* mesh = pointer->AddComponent<engine::MeshRenderer>();
    mesh->SetSharedMaterial(engine::Material::Create(engine::Shader::Find("Unlit/Color")));
    ControllerComponent::SceneValues values;
    values.transform = controller;
    values.pointerTransform = pointer->transform();
    values.pointerMesh = mesh;
    values.activeColor = engine::Color(0, 1, 0, 1);
    values.inactiveColor = engine::Color(1, 0, 0, 1);
    auto* view = engine::GameObject::Create("view")->AddComponent<ControllerComponent>(values);
    Controller* presenter = view->Presenter();
    EXPECT_FALSE(presenter->StateOrigin()->IsControllerAvailable());

    presenter->ObserveSimpleHit(Vector3(0, 0, 4));
    ExpectNear(pointer->transform()->position(), Vector3(0, 0, 4));
    EXPECT_EQ(mesh->material()->color(), engine::Color(0, 1, 0, 1));
    presenter->ObserveNoHit();
    ExpectNear(pointer->transform()->position(), controller->position() + controller->forward() * 15.0f);
    EXPECT_EQ(mesh->material()->color(), engine::Color(1, 0, 0, 1));
}

}  // namespace

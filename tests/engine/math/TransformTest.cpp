/*
 * Checks how a transform combines its local placement with its parent's, and how it converts back
 * when a world value is set. The fixture's parent and child are chosen so that each of scale,
 * rotation and position leaves a visible trace in the results. Later steps of a test build on the
 * placement left by earlier ones, so their order matters.
 */
#include "engine/kernel/Transform.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class TransformTest : public corvalin::testing::EngineTest {
protected:
    // A parent at (1, 2, 3), turned 90 degrees right, scaled 2, with a child at local (0, 0, 1).
    void SetUp() override {
        // This override replaces the base fixture's set-up, so that has to be called explicitly,
        // before any object is created.
        EngineTest::SetUp();
        parent = GameObject::Create("parent")->transform();
        parent->SetPosition({1, 2, 3});
        parent->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale({2, 2, 2});
        child = GameObject::Create("child", parent)->transform();
        child->SetLocalPosition({0, 0, 1});
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

void ExpectNear(Vector3 expected, Vector3 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << actual.ToString();
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << actual.ToString();
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << actual.ToString();
}

TEST_F(TransformTest, WorldPlacementComposesScaleRotationAndPosition) {
    // Local (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved by (1, 2, 3).
    ExpectNear({3, 2, 3}, child->position());
    ExpectNear({1, 0, 0}, child->forward());
    ExpectNear({0, 0, -1}, child->right());
    ExpectNear({2, 2, 2}, child->lossyScale());
    child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear({0, 180, 0}, child->eulerAngles());
    child->SetRotation(Quaternion::identity());
    // The parent is yawed 90, so a world rotation of identity needs a local yaw of -90, read back
    // as 270.
    ExpectNear({0, 270, 0}, child->localEulerAngles());
    child->SetPosition({1, 2, 3});
    ExpectNear({0, 0, 0}, child->localPosition());
}

TEST_F(TransformTest, PointsVectorsAndDirections) {
    // A point takes scale, rotation and position, a vector skips the position, and a direction
    // takes the rotation alone. For (1, 0, 0) that gives direction (0, 0, -1), vector (0, 0, -2)
    // and point (1, 2, 1).
    struct Case { Vector3 local; Vector3 point; Vector3 vector; Vector3 direction; };
    const Case cases[] = {
        {{0, 0, 1}, {3, 2, 3}, {2, 0, 0}, {1, 0, 0}},
        {{1, 0, 0}, {1, 2, 1}, {0, 0, -2}, {0, 0, -1}},
        {{0, 1, 0}, {1, 4, 3}, {0, 2, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(c.point, parent->TransformPoint(c.local));
        ExpectNear(c.local, parent->InverseTransformPoint(c.point));
        ExpectNear(c.vector, parent->TransformVector(c.local));
        ExpectNear(c.local, parent->InverseTransformVector(c.vector));
        ExpectNear(c.direction, parent->TransformDirection(c.local));
        ExpectNear(c.local, parent->InverseTransformDirection(c.direction));
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({0, 10, 0});
    child->SetParent(other->transform());
    ExpectNear({3, 2, 3}, child->position());
    // The new parent has no turn or scale, so the local position is the plain difference (3, 2, 3)
    // - (0, 10, 0), and the old parent's scale of 2 moves into the local scale.
    ExpectNear({3, -8, 3}, child->localPosition());
    ExpectNear({2, 2, 2}, child->localScale());
    ExpectNear({1, 0, 0}, child->forward());
    // With false the local numbers are kept, so the child moves in the world.
    child->SetParent(parent, false);
    ExpectNear({3, -8, 3}, child->localPosition());
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    child->Translate({0, 0, 1}, Space::World);
    ExpectNear({3, 2, 4}, child->position());
    child->Translate({0, 0, 1});  // along its own forward (world +x), not scaled
    ExpectNear({4, 2, 4}, child->position());
    // About its own axes by default: the world yaw goes from 90 to 180. The world pitch that
    // follows turns back into up.
    child->Rotate({0, 90, 0});
    ExpectNear({0, 0, -1}, child->forward());
    child->Rotate({90, 0, 0}, Space::World);
    ExpectNear({0, 1, 0}, child->forward());

    Transform* viewer = GameObject::Create("viewer")->transform();
    viewer->LookAt({1, 0, 1});
    ExpectNear({0, 45, 0}, viewer->eulerAngles());
    viewer->LookAt({0, 5, 0});  // straight up: no NaN, forward up
    ExpectNear({0, 1, 0}, viewer->forward());
    viewer->LookAt(viewer->position());  // onto itself: unchanged
    ExpectNear({0, 1, 0}, viewer->forward());
    viewer->SetPosition({0, 0, 0});
    viewer->LookAt(child);
    ExpectNear(child->position().normalized(), viewer->forward());
}

}  // namespace
}  // namespace engine

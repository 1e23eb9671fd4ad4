/*
 * Fires rays at boxes built in the engine's scene and compares the reported hits with values
 * worked out by hand. A helper on the fixture creates a game object, poses it and shapes its
 * collider, and the pointer it returns is later matched against the collider in the hit. A table
 * drives single rays at one box to pin down distance, normal and texture coordinates. Rows of
 * boxes along the z axis then check ordering, capacity, reach and the filters that hide a
 * collider. Casts follow scene changes directly, with no frame run in between.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class RaycastTest : public corvalin::testing::EngineTest {
protected:
    // With the defaults this is an unrotated unit cube, so a box at z = 5 has its near face at z =
    // 4.5. Position, angles and scale go on the transform, while centre and size go on the
    // collider in local space, so the scale stretches both of them.
    BoxCollider* Box(Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::one(),
                     Vector3 center = {}, Vector3 size = Vector3::one()) {
        GameObject* object = GameObject::Create("box");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        object->transform()->SetLocalScale(scale);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetCenter(center);
        box->SetSize(size);
        return box;
    }
};

// Compares per axis, and prints the whole actual vector so that a failure on one axis still shows
// the other two.
void ExpectNear(Vector3 expected, Vector3 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << actual.ToString();
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << actual.ToString();
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << actual.ToString();
}

TEST_F(RaycastTest, OneBoxAgainstATableOfRays) {
    // The turned box's front face lies 0.5 from the centre along its own normal, so along z the
    // ray meets it 0.5 / cos 30 = 0.577 before the centre, at distance 4.423.
    const float cos30 = std::cos(30.0f * Mathf::Deg2Rad);
    // The slanted ray enters the turned front face off its centre by half the face times tan 30.
    const float slantU = 0.5f + 0.5f * std::tan(30.0f * Mathf::Deg2Rad);
    // A row with hits set to false leaves distance, normal and uv empty, because the loop skips
    // those checks on a miss.
    struct Case {
        const char* what;
        Vector3 position, euler, scale, center, size;
        Vector3 origin, direction;
        float maxDistance;
        bool hits;
        float distance;
        Vector3 normal;
        Vector2 uv;
    };
    const Vector3 one = Vector3::one();
    // Texture coordinates are the local hit position over the face size, moved to the range 0 to
    // 1: x = 0.25 on a unit face gives u = 0.75. Scale enters the same way: at scale 2, x = 0.9
    // gives 0.9 / 2 + 0.5 = 0.95. A local centre of 0.5 at scale 2 shifts the box by 1, so it
    // spans x from 0 to 2, and the ray at 1.5 hits while the one at -0.5 misses.
    const Case cases[] = {
        {"straight at the front face", {0, 0, 5}, {}, one, {}, one, {0, 0, 0}, {0, 0, 1}, 5000, true, 4.5f, {0, 0, -1}, {0.5f, 0.5f}},
        {"off centre: uv follows", {0, 0, 5}, {}, one, {}, one, {0.25f, -0.25f, 0}, {0, 0, 2}, 5000, true, 4.5f, {0, 0, -1}, {0.75f, 0.25f}},
        {"from behind: back face, u mirrored", {0, 0, 0}, {}, one, {}, one, {0.25f, 0, 5}, {0, 0, -1}, 5000, true, 4.5f, {0, 0, 1}, {0.25f, 0.5f}},
        {"side face", {0, 0, 0}, {}, one, {}, one, {5, 0.25f, 0.25f}, {-1, 0, 0}, 5000, true, 4.5f, {1, 0, 0}, {0.75f, 0.75f}},
        {"top face", {0, 0, 0}, {}, one, {}, one, {0.25f, 5, 0.25f}, {0, -1, 0}, 5000, true, 4.5f, {0, 1, 0}, {0.75f, 0.75f}},
        {"origin inside", {0, 0, 5}, {}, one, {}, one, {0, 0, 5}, {0, 0, 1}, 5000, false, 0, {}, {}},
        {"box behind the origin", {0, 0, -5}, {}, one, {}, one, {0, 0, 0}, {0, 0, 1}, 5000, false, 0, {}, {}},
        {"parallel to a face, outside its slab", {0, 0, 5}, {}, one, {}, one, {0, 0.6f, 0}, {0, 0, 1}, 5000, false, 0, {}, {}},
        {"parallel, along the face plane", {0, 0, 5}, {}, one, {}, one, {0, 0.5f, 0}, {0, 0, 1}, 5000, true, 4.5f, {0, 0, -1}, {0.5f, 1.0f}},
        {"hit exactly at the limit", {0, 0, 5}, {}, one, {}, one, {0, 0, 0}, {0, 0, 1}, 4.5f, true, 4.5f, {0, 0, -1}, {0.5f, 0.5f}},
        {"hit just beyond the limit", {0, 0, 5}, {}, one, {}, one, {0, 0, 0}, {0, 0, 1}, 4.4999f, false, 0, {}, {}},
        {"scaled box", {0, 0, 10}, {}, {2, 2, 4}, {}, one, {0, 0, 0}, {0, 0, 1}, 5000, true, 8.0f, {0, 0, -1}, {0.5f, 0.5f}},
        {"scaled box: ray inside the grown face", {0, 0, 10}, {}, {2, 2, 4}, {}, one, {0.9f, 0, 0}, {0, 0, 1}, 5000, true, 8.0f, {0, 0, -1}, {0.95f, 0.5f}},
        {"rotated box", {0, 0, 5}, {0, 30, 0}, one, {}, one, {0, 0, 0}, {0, 0, 1}, 5000, true, 5.0f - 0.5f / cos30, {-0.5f, 0, -cos30}, {slantU, 0.5f}},
        {"centre offset, scaled", {0, 0, 5}, {}, {2, 1, 1}, {0.5f, 0, 0}, one, {1.5f, 0, 0}, {0, 0, 1}, 5000, true, 4.5f, {0, 0, -1}, {0.75f, 0.5f}},
        {"centre offset: the old place misses", {0, 0, 5}, {}, {2, 1, 1}, {0.5f, 0, 0}, one, {-0.5f, 0, 0}, {0, 0, 1}, 5000, false, 0, {}, {}},
        {"flat box (a page)", {0, 0, 3}, {}, one, {}, {2, 1, 0}, {-0.5f, 0.25f, 0}, {0, 0, 1}, 5000, true, 3.0f, {0, 0, -1}, {0.25f, 0.75f}},
        {"zero direction", {0, 0, 5}, {}, one, {}, one, {0, 0, 0}, {0, 0, 0}, 5000, false, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test body, so without the reset the boxes of earlier cases would
        // still stand in the ray's way.
        Runtime::Reset();
        BoxCollider* box = Box(c.position, c.euler, c.scale, c.center, c.size);
        RaycastHit hit;
        bool hits = Physics::Raycast(Ray(c.origin, c.direction), hit, c.maxDistance);
        // A wrong hit flag ends the test here, since the fields of the hit mean nothing after a
        // miss.
        ASSERT_EQ(c.hits, hits);
        if (!hits) continue;
        EXPECT_EQ(box, hit.collider);
        EXPECT_EQ(box->transform(), hit.transform());
        EXPECT_NEAR(c.distance, hit.distance, 1e-4f);
        // Distance is measured along the unit direction. With the row that uses {0, 0, 2}, leaving
        // the direction unnormalized would put the point at z = 9 instead of 4.5.
        ExpectNear(c.origin + c.direction.normalized() * c.distance, hit.point);
        ExpectNear(c.normal, hit.normal);
        EXPECT_NEAR(c.uv.x, hit.textureCoord.x, 1e-4f);
        EXPECT_NEAR(c.uv.y, hit.textureCoord.y, 1e-4f);
    }
}

TEST_F(RaycastTest, HitsComeNearestFirstAndStopAtTheCapacity) {
    // 25 boxes along the ray, made far to near so that enable order is not distance order.
    std::vector<BoxCollider*> boxes;
    // Boxes stand at z = 50 down to z = 2, so the nearest one is the last element, boxes[24].
    for (int i = 24; i >= 0; --i) boxes.push_back(Box({0, 0, 2.0f + 2.0f * static_cast<float>(i)}));
    RaycastHit hits[20];
    int count = Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits, 20, 5000);
    ASSERT_EQ(20, count);
    for (int i = 0; i < count; ++i) {
        // The near face of the box at 2 + 2i is half a unit closer, at 1.5 + 2i, and its collider
        // sits at index 24 - i.
        EXPECT_NEAR(1.5f + 2.0f * static_cast<float>(i), hits[i].distance, 1e-4f);
        EXPECT_EQ(boxes[static_cast<std::size_t>(24 - i)], hits[i].collider);
    }
    // A smaller array keeps the nearest; a shorter ray keeps what it reaches.
    EXPECT_EQ(3, Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits, 3, 5000));
    // The third nearest box is at z = 6, so its face is at 5.5; a cast that stopped at the first
    // three boxes enabled would report far ones instead.
    EXPECT_NEAR(5.5f, hits[2].distance, 1e-4f);
    // The faces at 1.5 and 3.5 are both counted because the limit is inclusive.
    EXPECT_EQ(2, Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits, 20, 3.5f));
    EXPECT_EQ(0, Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits, 0, 5000));
}

TEST_F(RaycastTest, DisabledCollidersInactiveObjectsAndMaskedLayersAreNotHit) {
    BoxCollider* near = Box({0, 0, 2});
    BoxCollider* middle = Box({0, 0, 4});
    BoxCollider* far = Box({0, 0, 6});
    GameObject* parent = GameObject::Create("parent");
    BoxCollider* child = Box({0, 0, 8});
    // The child stays on the ray but now depends on its parent's active state, which the next step
    // switches off.
    child->transform()->SetParent(parent->transform());
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hits[20];
    ASSERT_EQ(4, Physics::RaycastNonAlloc(ray, hits, 20, 5000));

    // Three different switches take effect here: the collider's own flag, its object's active
    // flag, and an inactive parent above it. Only the far box is left.
    near->SetEnabled(false);
    middle->gameObject()->SetActive(false);
    parent->SetActive(false);
    ASSERT_EQ(1, Physics::RaycastNonAlloc(ray, hits, 20, 5000));
    EXPECT_EQ(far, hits[0].collider);

    far->gameObject()->SetLayer(2);  // "Ignore Raycast"
    EXPECT_EQ(0, Physics::RaycastNonAlloc(ray, hits, 20, 5000));
    // Without a mask argument layer 2 is skipped; naming its bit explicitly brings the far box
    // back.
    EXPECT_EQ(1, Physics::RaycastNonAlloc(ray, hits, 20, 5000, 1 << 2));

    // The middle object is still inactive and the far one still on layer 2, so just the near box
    // and the child return.
    near->SetEnabled(true);
    parent->SetActive(true);
    ASSERT_EQ(2, Physics::RaycastNonAlloc(ray, hits, 20, 5000));
    EXPECT_EQ(near, hits[0].collider);
    EXPECT_EQ(child, hits[1].collider);
    // The immediate form removes the collider inside the call, so the next cast already misses it
    // without a frame. The near pointer must not be used from here on.
    Object::DestroyImmediate(near->gameObject());
    ASSERT_EQ(1, Physics::RaycastNonAlloc(ray, hits, 20, 5000));
    EXPECT_EQ(child, hits[0].collider);
}

}  // namespace
}  // namespace engine

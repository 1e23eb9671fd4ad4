/*
 * Checks the helpers that work on live scene objects: lazily made singletons, a component wrapper,
 * camera placement and tilt, panels turned around a viewer, and a collider fitted to a rectangle.
 * The base fixture records what is logged, so a case can check both what a helper returned and
 * what it reported. The camera fixture adds a rig with a camera and registers that camera, which
 * takes one frame before the static camera calls can use it. Cases that need a second run of the
 * engine reset the runtime midway, and engine pointers taken before the reset are not to be
 * dereferenced after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "core/util/AnimationUtils.h"
#include "core/util/CameraUtils.h"
#include "core/util/ColliderExtensions.h"
#include "core/util/ComponentWrapper.h"
#include "core/util/Singleton.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {

// Distinct types so each case starts with fresh class-wide state.
class PlaceholderImages : public Singleton<PlaceholderImages> {
public:
    // Counts the components that really woke, so a second one made by mistake shows up even if
    // Instance keeps returning the first.
    void Awake() override { ++awakeCount; }
    static inline int awakeCount = 0;
};
class PinyinManager : public Singleton<PinyinManager> {};
class OfferTextures : public Singleton<OfferTextures> {};

namespace {

using engine::GameObject;
using engine::Vector3;

struct LogLine {
    AppLogLevel level;
    std::string tag;
    std::string message;
};

class SceneHelpersTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The listener captures this fixture, so it has to be taken off again before the fixture
        // goes.
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            std::lock_guard<std::mutex> guard(_linesLock);
            lines.push_back({level, tag, message});
        });
    }
    void TearDown() override {
        // Cleared ahead of the engine teardown, so lines logged while objects are being torn down
        // are not recorded.
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }

    std::vector<LogLine> lines;

private:
    // Guards the appends made by the listener. The cases read the list without it, so they should
    // do so only when nothing else is logging.
    std::mutex _linesLock;
};

TEST_F(SceneHelpersTest, SingletonIsMadeOnceAndKeptAcrossSceneLoads) {
    // The counter is a static and keeps its value if the case is repeated in the same process, so
    // it starts from 0 here.
    PlaceholderImages::awakeCount = 0;
    PlaceholderImages* first = PlaceholderImages::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "(singleton) corvalin.PlaceholderImages");
    EXPECT_EQ(first->gameObject()->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(PlaceholderImages::Instance(), first);
    EXPECT_EQ(PlaceholderImages::awakeCount, 1);
    EXPECT_EQ(engine::FindObjectsOfType<PlaceholderImages>().size(), 1u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SceneHelpersTest, SingletonFoundInTheSceneIsUsedAndDuplicatesAreReported) {
    GameObject* a = GameObject::Create("A");
    PinyinManager* inScene = a->AddComponent<PinyinManager>();
    EXPECT_EQ(PinyinManager::Instance(), inScene);
    // A count of 1 shows that the lookup adopted the existing component instead of adding a second
    // one.
    EXPECT_EQ(engine::FindObjectsOfType<PinyinManager>().size(), 1u);  // nothing was made

    // Two in the scene when the instance is first looked for.
    engine::Runtime::Reset();
    GameObject::Create("A")->AddComponent<PinyinManager>();
    PinyinManager* second = GameObject::Create("B")->AddComponent<PinyinManager>();
    PinyinManager* picked = PinyinManager::Instance();
    EXPECT_NE(picked, nullptr);
    EXPECT_NE(picked, second);  // the first found, in scene order
    // The list covers the whole case, so this also shows that the half with a single component
    // logged nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, AppLogLevel::Error);
    EXPECT_EQ(lines[0].tag, "Singleton");
    // The two spaces before the dash belong to the expected text.
    EXPECT_EQ(lines[0].message,
              "Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
              "might fix it.");
}

TEST_F(SceneHelpersTest, SingletonIsNeverMadeAgainOnceOneWasDestroyed) {
    OfferTextures* made = OfferTextures::Instance();
    ASSERT_NE(made, nullptr);
    engine::Object::Destroy(made->gameObject());
    // The frame lets the requested destruction take place before Instance is read again.
    Frames(1);
    const std::string warning =
        "Instance 'corvalin.OfferTextures' already destroyed on application quit. Won't create again - returning null.";
    EXPECT_EQ(OfferTextures::Instance(), nullptr);
    // Also after a scene with such a component is loaded; each read warns.
    engine::SceneManager::RegisterSceneBuilder("WithOffers", [](engine::Scene&) {
        // A live component is present for the second read, so the null below comes from the
        // remembered destruction and not from an empty scene.
        GameObject::Create("Offers")->AddComponent<OfferTextures>();
    });
    engine::SceneManager::LoadSceneAdditiveAsync("WithOffers");
    Frames(2);
    EXPECT_EQ(OfferTextures::Instance(), nullptr);
    // One line for each of the two reads that returned null; making the instance and loading the
    // scene add none.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.level, AppLogLevel::Warning);
        EXPECT_EQ(line.tag, "Singleton");
        EXPECT_EQ(line.message, warning);
    }

    // An engine reset is a new run: the mark is forgotten, and what the reset destroys does not count.
    engine::Runtime::Reset();
    OfferTextures* again = OfferTextures::Instance();
    EXPECT_NE(again, nullptr);
    // Destroys the instance just made. The read after it would give null if a reset counted as a
    // destruction.
    engine::Runtime::Reset();
    EXPECT_NE(OfferTextures::Instance(), nullptr);
}

class Bridge : public engine::Component {};
class BridgeWrapper : public ComponentWrapper<Bridge> {};

TEST_F(SceneHelpersTest, ComponentWrapperOwnsAHiddenObjectNamedAfterTheComponent) {
    BridgeWrapper wrapper;
    Bridge* bridge = wrapper.Wrapped();
    ASSERT_NE(bridge, nullptr);
    // The bare type name, without the namespace that the name of a singleton's object carries.
    EXPECT_EQ(bridge->gameObject()->name(), "Bridge");
    EXPECT_EQ(GameObject::Find("Bridge"), bridge->gameObject());
    IWrapper<Bridge>& asInterface = wrapper;
    EXPECT_EQ(asInterface.Wrapped(), bridge);
}

// Compares axis by axis with an absolute tolerance, since rotations through sines and cosines
// seldom land on exact floats. The checks do not stop the case, so a table loop goes on and each
// failure carries its label.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class CameraTest : public SceneHelpersTest {
protected:
    void SetUp() override {
        SceneHelpersTest::SetUp();
        GameObject* rig = GameObject::Create("Rig");
        camera = GameObject::Create("Camera", rig->transform())->transform();
        auto* utils = GameObject::Create("CameraUtils")->AddComponent<CameraUtils>();
        utils->SetCameraTransform(camera);
        Frames(1);  // registers on start
    }
    // Points to an object the engine owns; it is good only until the runtime is reset.
    engine::Transform* camera = nullptr;
};

TEST_F(CameraTest, CameraTransformIsTheRegisteredOnesAndItsAbsenceIsAnError) {
    EXPECT_EQ(CameraUtils::CameraTransform(), camera);
    engine::Runtime::Reset();
    EXPECT_EQ(CameraUtils::CameraTransform(), nullptr);
    // With no camera registered the plain getter answers null, while a placement, which needs a
    // pose to compute from, throws.
    EXPECT_THROW(CameraUtils::InFrontOfCamera(1.0f), engine::NullReferenceException);
}

TEST_F(CameraTest, InFrontOfCameraAtSeveralHeadPoses) {
    struct Case {
        Vector3 position;
        Vector3 euler;  // pitch, yaw, roll in degrees
        float distance;
        Vector3 expected;
    };
    // The expected point is the position plus distance times the view direction. With yaw 90 the
    // view runs along +x, so (0, 1.6, 0) and 3 give (3, 1.6, 0). Positive pitch looks down: at 45
    // degrees the direction is (0, -0.707, 0.707), and times the square root of 2 that is (0, -1,
    // 1).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 2.0f, {0, 0, 2}},
        {{0, 1.6f, 0}, {0, 90, 0}, 3.0f, {3, 1.6f, 0}},
        {{1, 0, 1}, {0, 180, 0}, 1.0f, {1, 0, 0}},
        {{0, 0, 0}, {-90, 0, 0}, 2.0f, {0, 2, 0}},      // looking straight up
        {{0, 0, 0}, {45, 0, 0}, std::sqrt(2.0f), {0, -1, 1}},  // 45 degrees down
        {{0, 0, 0}, {0, 0, 30}, 5.0f, {0, 0, 5}},       // a roll does not move the view
    };
    for (const auto& c : cases) {
        camera->SetPosition(c.position);
        camera->SetRotation(engine::Quaternion::Euler(c.euler));
        ExpectNear(CameraUtils::InFrontOfCamera(c.distance), c.expected,
                   "euler " + std::to_string(c.euler.x) + "," + std::to_string(c.euler.y));
    }
}

TEST_F(CameraTest, CameraTiltBySideOfTheLeaningUpDirection) {
    // The sign follows the side of the camera's own right to which its up direction leans, not the
    // world x axis. Strength counts too: 45 degrees gives None, while (0.87, 0.49), about 60.6
    // degrees from vertical, gives Positive. An up direction that points downwards gives None
    // however it leans.
    struct Case {
        Vector3 forward;
        Vector3 up;
        TiltDirection expected;
    };
    // Up directions just above horizontal: exactly horizontal ones come out of the rotation with
    // y a rounding error either side of 0.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, TiltDirection::None},                 // level
        {{0, 0, 1}, {1, 0.01f, 0}, TiltDirection::Positive},         // up turned to +x
        {{0, 0, 1}, {-1, 0.01f, 0}, TiltDirection::Negative},        // up turned to -x
        {{0, 0, 1}, {0.3f, -1, 0}, TiltDirection::None},             // upside down
        {{0, 0, 1}, {0.87f, 0.49f, 0}, TiltDirection::Positive},     // just past 60 degrees
        {{0, 0, 1}, {-0.707f, 0.707f, 0}, TiltDirection::None},      // 45 degrees is not strong
        {{1, 0, 0}, {0, 0.01f, -1}, TiltDirection::Positive},        // looking along +x, right is -z
        {{0.6f, -0.5f, 0.6f}, {-0.6f, 0.2f, 0.6f}, TiltDirection::Negative},  // looking down and aside
    };
    for (const auto& c : cases) {
        // LookRotation makes the up direction perpendicular to the view, so the table may hold
        // vectors that are neither of unit length nor exactly at right angles.
        camera->SetRotation(engine::Quaternion::LookRotation(c.forward, c.up));
        EXPECT_EQ(CameraUtils::GetCameraTilt(), c.expected) << "up " << c.up.x << "," << c.up.y << "," << c.up.z;
    }
}

TEST_F(CameraTest, CircleRotatePlacesPanelsAroundTheViewer) {
    camera->SetPosition({0, 0, 0});
    engine::Transform* panel = GameObject::Create("Panel")->transform();
    // The x and z given here must vanish from the results, while the height of 1.5 has to survive
    // every turn.
    panel->SetPosition({5, 1.5f, 5});
    AnimationUtils::CircleRotate(*panel, {0, 0, 2}, 0.0f);
    ExpectNear(panel->position(), {0, 1.5f, 2}, "p = 0");
    ExpectNear(panel->forward(), {0, 0, 1}, "p = 0 faces along +z");

    // One unit of the last argument is 60 degrees, positive to the left, so 1.5 is a quarter turn
    // that carries (0, 0, 2) to x = -2.
    AnimationUtils::CircleRotate(*panel, {0, 0, 2}, 1.5f);
    ExpectNear(panel->position(), {-2, 1.5f, 0}, "p = 1.5");
    ExpectNear(panel->forward(), {-1, 0, 0}, "p = 1.5 faces along -x");

    AnimationUtils::CircleRotate(*panel, {0, 0, 2}, -1.0f);  // 60 degrees to the right
    // For 60 degrees to the right at radius 2, x is 2 * sin 60, about 1.732, and z is 2 * cos 60 =
    // 1.
    ExpectNear(panel->position(), {2 * std::sin(std::numbers::pi_v<float> / 3), 1.5f, 1}, "p = -1");
}

TEST_F(SceneHelpersTest, SetSameSizeFitsTheColliderToTheRectangle) {
    struct Case {
        engine::Vector2 size, pivot;
        Vector3 center, boxSize;
    };
    // The centre is (0.5 - pivot) * size on both axes: pivot (1, 0.5) with 40 x 10 gives (-0.5 *
    // 40, 0) = (-20, 0). The depth is 1 whatever the rectangle.
    const Case cases[] = {
        {{200, 100}, {0, 0}, {100, 50, 0}, {200, 100, 1}},
        {{200, 100}, {0.5f, 0.5f}, {0, 0, 0}, {200, 100, 1}},
        {{40, 10}, {1, 0.5f}, {-20, 0, 0}, {40, 10, 1}},
    };
    for (const auto& c : cases) {
        GameObject* panel = GameObject::Create<engine::RectTransform>("Panel");
        // The cast holds because the object was created with a RectTransform as its transform.
        auto* rect = static_cast<engine::RectTransform*>(panel->transform());
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.size);
        auto* box = panel->AddComponent<engine::BoxCollider>();
        ColliderExtensions::SetSameSize(*box, *rect);
        ExpectNear(box->center(), c.center, "centre");
        ExpectNear(box->size(), c.boxSize, "size");
    }
}

}  // namespace
}  // namespace corvalin

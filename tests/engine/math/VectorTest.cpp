/*
 * Fixes the numeric behaviour of the vector, scalar, colour and rectangle helpers, with the weight
 * on edges: zero vectors, factors outside 0..1, empty ranges, negative sizes and touching borders.
 * Each test is independent and compares against values worked out by hand. Results that carry
 * rounding go through a tolerance, while exact comparisons are used where the value itself or the
 * type's own equality is the point.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance) << actual.ToString();
    EXPECT_NEAR(expected.y, actual.y, tolerance) << actual.ToString();
    EXPECT_NEAR(expected.z, actual.z, tolerance) << actual.ToString();
}

TEST(Vector3Test, SlerpTurnsTheDirectionAndInterpolatesTheLength) {
    // The x and z parts of a unit vector at 45 degrees, about 0.7071.
    const float s = std::sqrt(0.5f);
    struct Case { Vector3 a; Vector3 b; float t; Vector3 expected; };
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 0.0f, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, 0.5f, {s, 0, s}},
        {{1, 0, 0}, {0, 0, 1}, 1.0f, {0, 0, 1}},
        // Lengths 1 and 3: halfway is length 2 on the bisector, not the chord's midpoint.
        {{1, 0, 0}, {0, 3, 0}, 0.5f, {2 * s, 2 * s, 0}},
        {{2, 0, 0}, {0, 0, 4}, 1.0f, {0, 0, 4}},
        {{2, 0, 0}, {5, 0, 0}, 0.5f, {3.5f, 0, 0}},
        // t is clamped.
        {{1, 0, 0}, {0, 0, 1}, 1.5f, {0, 0, 1}},
        {{1, 0, 0}, {0, 0, 1}, -0.5f, {1, 0, 0}},
        // A zero end has no direction: linear, as the float tween relies on.
        {{0, 0, 0}, {4, 0, 0}, 0.25f, {1, 0, 0}},
        {{4, 0, 0}, {0, 0, 0}, 0.25f, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(c.expected, Vector3::Slerp(c.a, c.b, c.t));
    }
    // Opposite vectors turn through some perpendicular, keeping the interpolated length.
    Vector3 half = Vector3::Slerp({2, 0, 0}, {-4, 0, 0}, 0.5f);
    // Lengths 2 and 4 give 3 at halfway, and a quarter turn leaves nothing along x. Which
    // perpendicular is taken is open, so y and z are not checked.
    EXPECT_NEAR(3.0f, half.magnitude(), 1e-4f);
    EXPECT_NEAR(0.0f, half.x, 1e-4f);
}

TEST(Vector3Test, NormalisingKeepsZeroAndEqualityIsApproximate) {
    EXPECT_EQ(Vector3::zero(), Vector3::zero().normalized());
    // A vector this short counts as zero; dividing by its length would give (1, 0, 0) instead.
    EXPECT_EQ(Vector3::zero(), Vector3(1e-6f, 0, 0).normalized());
    ExpectNear({0.6f, 0.8f, 0}, Vector3(3, 4, 0).normalized());
    // Floats near 3 are about 2.4e-7 apart, so this literal really differs from 3 and the match
    // comes from the tolerance in the comparison. A difference of 1e-4 is already too large.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    EXPECT_FLOAT_EQ(25.0f, Vector3(3, 4, 0).sqrMagnitude());
}

TEST(Vector3Test, ProjectionsAnglesAndSteps) {
    // The normal's length does not matter: (0, 5, 0) removes the y part just as a unit normal
    // would. A zero normal defines no plane and leaves the vector as it is, whereas projecting
    // onto a zero vector gives zero.
    ExpectNear({1, 0, 3}, Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}));
    ExpectNear({1, 2, 3}, Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero()));
    ExpectNear({0, 2, 0}, Vector3::Project({1, 2, 3}, {0, 5, 0}));
    ExpectNear(Vector3::zero(), Vector3::Project({1, 2, 3}, Vector3::zero()));
    EXPECT_NEAR(90.0f, Vector3::Angle(Vector3::up(), Vector3::right()), 1e-4f);
    EXPECT_NEAR(180.0f, Vector3::Angle(Vector3::up(), Vector3::down()), 1e-4f);
    EXPECT_EQ(0.0f, Vector3::Angle(Vector3::zero(), Vector3::right()));
    ExpectNear(Vector3::forward(), Vector3::Cross(Vector3::right(), Vector3::up()));
    ExpectNear({1, 0, 0}, Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 1.0f));
    // The step is limited to the remaining distance: 9.5 plus 1 stops at 10 rather than reaching
    // 10.5.
    ExpectNear({10, 0, 0}, Vector3::MoveTowards({9.5f, 0, 0}, {10, 0, 0}, 1.0f));
    ExpectNear({2, 6, 12}, Vector3::Scale({1, 2, 3}, {2, 3, 4}));
    ExpectNear({5, 0, 0}, Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 0.5f));
    ExpectNear({10, 0, 0}, Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 3.0f));
    ExpectNear({30, 0, 0}, Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 3.0f));
}

TEST(Vector3Test, ConvertsToAndFromOtherVectors) {
    Vector3 fromTwo = Vector2(1, 2);
    ExpectNear({1, 2, 0}, fromTwo);
    // Narrowing drops the extra components without a cast; widening fills them with 0, w included.
    Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(Vector2(1, 2), flat);
    Vector4 four = Vector3(1, 2, 3);
    EXPECT_EQ(Vector4(1, 2, 3, 0), four);
    Vector3 back = Vector4(1, 2, 3, 4);
    ExpectNear({1, 2, 3}, back);
}

TEST(MathfTest, ScalarHelpers) {
    // The smallest positive subnormal float. The next check would fail if it were flushed to zero.
    EXPECT_EQ(1.4e-45f, Mathf::Epsilon);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(0.0f, Mathf::Clamp01(-2.0f));
    EXPECT_EQ(1.0f, Mathf::Clamp01(2.0f));
    EXPECT_EQ(3, Mathf::Clamp(5, 0, 3));
    EXPECT_EQ(10.0f, Mathf::Lerp(0.0f, 10.0f, 5.0f));
    EXPECT_EQ(0.0f, Mathf::Lerp(0.0f, 10.0f, -5.0f));
    EXPECT_EQ(0.25f, Mathf::InverseLerp(0.0f, 8.0f, 2.0f));
    // An empty range would divide by zero, so it is defined to give 0.
    EXPECT_EQ(0.0f, Mathf::InverseLerp(3.0f, 3.0f, 2.0f));
    // In float this sum rounds to the next value above 1, so the two arguments are not identical.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Zero counts as positive, so the result is never 0 here.
    EXPECT_EQ(1.0f, Mathf::Sign(0.0f));
    EXPECT_EQ(-1.0f, Mathf::Sign(-3.0f));
    // Wraps upwards for negative input: -1 + 2 = 1, where a C remainder would stay at -1. PingPong
    // below folds back instead: 2.5 is 0.5 past the end, giving 2 - 0.5 = 1.5.
    EXPECT_NEAR(1.0f, Mathf::Repeat(-1.0f, 2.0f), 1e-6f);
    EXPECT_NEAR(0.5f, Mathf::Repeat(2.5f, 2.0f), 1e-6f);
    EXPECT_NEAR(1.5f, Mathf::PingPong(2.5f, 2.0f), 1e-6f);
    EXPECT_EQ(3.0f, Mathf::MoveTowards(2.0f, 3.0f, 5.0f));
    EXPECT_EQ(2.5f, Mathf::MoveTowards(2.0f, 3.0f, 0.5f));
}

TEST(ColorTest, ByteConversionRoundsAndClamps) {
    Color32 c = Color(1.0f, 0.5f, -1.0f, 2.0f);
    // 0.5 * 255 = 127.5 rounds up to 128, while -1 and 2 clamp to 0 and 255.
    EXPECT_EQ(Color32(255, 128, 0, 255), c);
    Color back = Color32(255, 0, 51, 102);
    EXPECT_EQ(Color(1.0f, 0.0f, 0.2f, 0.4f), back);
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 0.5f), Color::Lerp(Color::clear(), Color::white(), 0.5f));
}

TEST(RectTest, EdgesAndContainment) {
    Rect r{10, 20, 30, 40};
    EXPECT_EQ(40.0f, r.xMax());
    EXPECT_EQ(Vector2(25, 40), r.center());
    EXPECT_TRUE(r.Contains({10, 20}));
    // The minimum edge belongs to the rectangle, the maximum edge at x = 40 does not.
    EXPECT_FALSE(r.Contains({40, 30}));
    Rect flipped{10, 20, -30, 40};
    // A negative width extends to the left: 10 - 30 = -20, so the rectangle covers x from -20 to
    // 10.
    EXPECT_EQ(-20.0f, flipped.xMin());
    EXPECT_TRUE(flipped.Contains({-5, 30}));
    // Moves the left edge and keeps the right one at 40, so the width grows from 30 to 40.
    r.SetXMin(0);
    EXPECT_EQ(Rect(0, 20, 40, 40), r);
    EXPECT_TRUE(r.Overlaps({39, 59, 5, 5}));
    // Sharing an edge is no overlap; the rectangle above reaches one unit inside at both x and y.
    EXPECT_FALSE(r.Overlaps({40, 20, 5, 5}));
}

}  // namespace
}  // namespace engine

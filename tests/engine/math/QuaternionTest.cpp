/*
 * Pins down the conventions of the rotation type and of the matrix built from it: turn direction,
 * Euler order, angle ranges, clamping, and what degenerate input gives. Expected values are mostly
 * worked out by hand and compared as rotated vectors, since one rotation has two quaternions and
 * several Euler triples. Where whole rotations are compared, ExpectSameRotation ignores the sign.
 * The matrix test at the end reuses the same 90 degree yaw to show the order of scale, rotation
 * and translation.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance) << actual.ToString();
    EXPECT_NEAR(expected.y, actual.y, tolerance) << actual.ToString();
    EXPECT_NEAR(expected.z, actual.z, tolerance) << actual.ToString();
}

// Same rotation, either sign.
void ExpectSameRotation(Quaternion expected, Quaternion actual) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so 1
    // and -1 both mean equal. The tolerance of 1e-5 lets through a difference of about half a
    // degree, which makes the vector checks the stricter ones.
    EXPECT_NEAR(1.0f, std::fabs(Quaternion::Dot(expected, actual)), 1e-5f)
        << expected.ToString() << " vs " << actual.ToString();
}

TEST(QuaternionTest, PositiveAnglesTurnClockwiseLookingAlongTheAxis) {
    struct Case { Vector3 axis; Vector3 from; Vector3 to; };
    const Case cases[] = {
        {Vector3::up(), Vector3::forward(), Vector3::right()},     // yaw right
        {Vector3::right(), Vector3::forward(), Vector3::down()},   // pitch down
        {Vector3::forward(), Vector3::up(), Vector3::left()},      // roll left
        {Vector3::up(), Vector3::right(), Vector3::back()},
    };
    for (const Case& c : cases) {
        ExpectNear(c.to, Quaternion::AngleAxis(90.0f, c.axis) * c.from);
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    Vector3 euler{30.0f, 45.0f, 60.0f};
    // In a quaternion product the rightmost factor acts first, so this reads from the bottom up:
    // roll, then pitch, then yaw.
    Quaternion expected = Quaternion::AngleAxis(euler.y, Vector3::up()) *
                          Quaternion::AngleAxis(euler.x, Vector3::right()) *
                          Quaternion::AngleAxis(euler.z, Vector3::forward());
    ExpectSameRotation(expected, Quaternion::Euler(euler));
    // Pitch before yaw: forward pitched down stays down (yaw first would end at right).
    ExpectNear(Vector3::down(), Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::forward());
    // Roll before yaw: up rolled to left, then yawed to forward (roll last would end at left).
    ExpectNear(Vector3::forward(), Quaternion::Euler(0.0f, 90.0f, 90.0f) * Vector3::up());
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    // Negative and oversized angles wrap into one turn: -30 reads back as 330 and 370 as 10. At
    // pitch 90 the yaw becomes 30 - 20 = 10, at pitch -90 it becomes 30 + 20 = 50, and the roll
    // reads 0 in both.
    struct Case { Vector3 in; Vector3 out; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 370, 0}, {10, 10, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{80, 200, 10}, {80, 200, 10}},
        {{-89, 1, 2}, {271, 1, 2}},
        // Pitch beyond 90 reads back as the equivalent rotation with pitch in -90..90.
        {{120, 0, 0}, {60, 180, 180}},
        // At the pole the roll folds into the yaw.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        Vector3 read = Quaternion::Euler(c.in).eulerAngles();
        // Looser than the default because these are degrees, and near a pitch of 90 a tiny
        // rounding error in the rotation grows into a much larger one in the angle.
        ExpectNear(c.out, read, 2e-2f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
        // The angles may differ from the input, as with 120 giving (60, 180, 180), so the rebuilt
        // rotation must still match the original.
        ExpectSameRotation(Quaternion::Euler(c.in), Quaternion::Euler(read));
    }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpright) {
    // Neither direction needs unit length. In the last case up is world right: a positive roll
    // would carry up to the left, so the roll is -90, read back as 270.
    struct Case { Vector3 forward; Vector3 up; Vector3 expectedEuler; };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 90, 0}},
        {{0, 0, -1}, {0, 1, 0}, {0, 180, 0}},
        {{0, -1, 1}, {0, 1, 0}, {45, 0, 0}},
        {{0, 0, 5}, {1, 0, 0}, {0, 0, 270}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(c.forward.normalized(), q * Vector3::forward());
        ExpectNear(c.expectedEuler, q.eulerAngles(), 1e-2f);
    }
}

TEST(QuaternionTest, LookRotationToleratesZeroAndVerticalForward) {
    EXPECT_EQ(Quaternion::identity(), Quaternion::LookRotation(Vector3::zero()));
    // Straight up or down: the shortest turn from forward, so right stays right.
    for (Vector3 f : {Vector3::up(), Vector3::down(), Vector3{0, 3, 0}}) {
        Quaternion q = Quaternion::LookRotation(f);
        ExpectNear(f.normalized(), q * Vector3::forward());
        // Forward alone would leave the roll open; fixing right as well determines the whole
        // rotation.
        ExpectNear(Vector3::right(), q * Vector3::right());
    }
    ExpectNear({270, 0, 0}, Quaternion::LookRotation(Vector3::up()).eulerAngles(), 1e-2f);
    // Forward parallel to a non-vertical up.
    Quaternion q = Quaternion::LookRotation(Vector3::right(), Vector3::right());
    // With forward parallel to up the roll is undefined, so just the forward direction is checked.
    ExpectNear(Vector3::right(), q * Vector3::forward());
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionIntoTheOther) {
    struct Case { Vector3 from; Vector3 to; };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, 2}, {0, 0, 5}},
        {{1, 0, 0}, {-1, 0, 0}},  // opposite: any half turn
        {{0, 1, 0}, {0, -3, 0}},
        {{1, 2, 3}, {-3, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        // Checks where the direction lands, not the quaternion itself, because opposite directions
        // can be joined by a half turn about any perpendicular axis.
        ExpectNear(c.to.normalized(), Quaternion::FromToRotation(c.from, c.to) * c.from.normalized());
    }
    EXPECT_EQ(Quaternion::identity(), Quaternion::FromToRotation(Vector3::zero(), Vector3::up()));
}

TEST(QuaternionTest, InverseCompositionAndAngle) {
    Quaternion a = Quaternion::Euler(10, 20, 30);
    Quaternion b = Quaternion::Euler(-40, 5, 70);
    ExpectSameRotation(Quaternion::identity(), a * Quaternion::Inverse(a));
    Vector3 v{1, 2, 3};
    // A product applies its right factor first, so rotating by a * b equals rotating by b and then
    // by a.
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(v, Quaternion::Inverse(a) * (a * v));
    EXPECT_NEAR(90.0f, Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 1e-3f);
    EXPECT_NEAR(0.0f, Quaternion::Angle(a, a), 1e-3f);
    // q and -q are the same rotation: angle 0.
    EXPECT_NEAR(0.0f, Quaternion::Angle(a, Quaternion{-a.x, -a.y, -a.z, -a.w}), 1e-3f);
}

TEST(QuaternionTest, SlerpAndLerpClampAndTakeTheShortArc) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(from, to, 0.5f));
    ExpectSameRotation(to, Quaternion::Slerp(from, to, 2.0f));
    ExpectSameRotation(from, Quaternion::Slerp(from, to, -1.0f));
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Lerp(from, to, 0.5f));
    // The negated quaternion is the same rotation but has a negative dot product with the start.
    // Interpolated without flipping the sign, halfway would be a yaw of -135 instead of 45. Lerp
    // is compared at 0.5, where by symmetry it agrees with Slerp.
    Quaternion negated{-to.x, -to.y, -to.z, -to.w};
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(from, negated, 0.5f));
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Lerp(from, negated, 0.5f));
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Worked through: (0, 0, 1) scaled is (0, 0, 2), yawed is (2, 0, 0), moved is (3, 2, 3).
    // MultiplyVector below leaves out the move and stops at (2, 0, 0).
    ExpectNear({3, 2, 3}, m.MultiplyPoint3x4({0, 0, 1}));
    ExpectNear({3, 2, 3}, m.MultiplyPoint({0, 0, 1}));
    ExpectNear({2, 0, 0}, m.MultiplyVector({0, 0, 1}));
    ExpectNear({0, 0, 1}, m.inverse().MultiplyPoint({3, 2, 3}));
    EXPECT_TRUE((m * m.inverse()).isIdentity());
    // Indices are row, then column, and the translation sits in column 3.
    EXPECT_FLOAT_EQ(1.0f, m(0, 3));
    EXPECT_FLOAT_EQ(3.0f, m.GetColumn(3).z);
    EXPECT_FLOAT_EQ(1.0f, m.GetRow(3).w);
    // A zero matrix has no inverse; the result is the zero matrix rather than infinities or NaN.
    EXPECT_EQ(Matrix4x4::zero(), Matrix4x4::zero().inverse());
}

}  // namespace
}  // namespace engine

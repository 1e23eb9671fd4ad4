#include "engine/anim/AnimationCurve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/kernel/Exceptions.h"

namespace engine {
namespace {

// Three keys with flat tangents: 0 at 0, 2 at 1, 1 at 2. Between two flat keys the Hermite segment
// is the smoothstep of the two values: v(s) = a + (b - a)(3s^2 - 2s^3).
AnimationCurve ThreeKeys(WrapMode mode) {
    AnimationCurve curve({Keyframe(0, 0), Keyframe(1, 2), Keyframe(2, 1)});
    curve.SetPreWrapMode(mode);
    curve.SetPostWrapMode(mode);
    return curve;
}

TEST(AnimationCurveTest, EvaluatesAtKeysBetweenKeysAndPastTheEndsInEachWrapMode) {
    struct Case {
        WrapMode mode;
        float time;
        float expected;
    };
    const float quarter = 2 * (3 * 0.0625f - 2 * 0.015625f);  // 0.3125 of the way from 0 to 2
    const Case cases[] = {
        {WrapMode::Clamp, 0, 0},        {WrapMode::Clamp, 1, 2},      {WrapMode::Clamp, 2, 1},
        {WrapMode::Clamp, 0.5f, 1},     {WrapMode::Clamp, 0.25f, quarter},
        {WrapMode::Clamp, 1.5f, 1.5f},  {WrapMode::Clamp, -3, 0},     {WrapMode::Clamp, 7, 1},
        {WrapMode::Loop, 2.5f, 1},      {WrapMode::Loop, 4.25f, quarter},
        {WrapMode::Loop, -0.5f, 1.5f},  {WrapMode::Loop, 3, 2},
        {WrapMode::PingPong, 2.5f, 1.5f}, {WrapMode::PingPong, 3.5f, 1},
        {WrapMode::PingPong, -0.5f, 1}, {WrapMode::PingPong, 4, 0},   {WrapMode::PingPong, 5, 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ThreeKeys(c.mode).Evaluate(c.time), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    // Tangents equal to the slope reproduce the straight line.
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3, 1e-6f);
    // A steep out-tangent overshoots early in the segment; flat tangents do not.
    const AnimationCurve steep({Keyframe(0, 0, 0, 10), Keyframe(1, 1, 0, 0)});
    EXPECT_GT(steep.Evaluate(0.3f), 1);
    EXPECT_LT(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.3f), 0.3f);
    // An infinite tangent is a step: the left value holds to the next key.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({Keyframe(0, 5, 0, inf), Keyframe(1, 9)});
    EXPECT_EQ(step.Evaluate(0.99f), 5);
    EXPECT_EQ(step.Evaluate(1), 9);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    AnimationCurve single({Keyframe(1, 4)});
    single.SetPostWrapMode(WrapMode::Loop);
    EXPECT_EQ(single.Evaluate(-10), 4);
    EXPECT_EQ(single.Evaluate(10), 4);
}

TEST(AnimationCurveTest, KeysStaySortedAndUniqueByTime) {
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0), Keyframe(2, 99)});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[1].value, 20);

    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 11), -1);
    EXPECT_EQ(curve.length(), 3);

    // Moving the key at 0 onto time 2 (taken) keeps it at its old time with the new value.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, -1)), 0);
    EXPECT_EQ(curve[0].value, -1);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, -1)), 2);
    EXPECT_EQ(curve[2].time, 3);

    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_THROW(curve.RemoveKey(2), ArgumentOutOfRangeException);
    EXPECT_THROW(curve[-1], ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine

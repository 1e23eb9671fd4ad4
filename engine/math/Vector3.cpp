/*
 * Holds the 3D operations that need clamping, a degenerate-case check or formatting. The clamped
 * Lerp and Slerp limit t and pass it to their unclamped forms, which extrapolate outside 0..1.
 * Slerp splits its inputs into direction and length, blends each separately and falls back to
 * LerpUnclamped when a direction is missing.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

namespace {

// Some unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 p = Vector3::Cross(v, Vector3::up());
    // The cross product with up vanishes when v lies along y; right is then perpendicular to v.
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(v, Vector3::right());
    return p.normalized();
}

}  // namespace

// Halfway from (2, 0, 0) to (0, 4, 0) the direction has turned 45 degrees and the length is 3,
// giving about (2.12, 2.12, 0).
Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float cosAngle = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    // The turn happens in the plane of dirA and perp, perp being dirB's part orthogonal to dirA.
    Vector3 perp = dirB - dirA * cosAngle;
    // The orthogonal part vanishes for equal and for opposite directions alike, leaving no plane
    // to turn in, so one is picked.
    perp = perp.sqrMagnitude() > 1e-12f ? perp.normalized() : AnyPerpendicular(dirA);
    // Equal directions need no turn, so the picked perpendicular is dropped; it matters only for
    // opposite ones.
    if (angle < 1e-6f) perp = zero();
    Vector3 direction = dirA * std::cos(angle * t) + perp * std::sin(angle * t);
    return direction * (lengthA + (lengthB - lengthA) * t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float distance = delta.magnitude();
    // Tests for zero distance before the division below; a negative step never reaches the target
    // by this test and moves away from it.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return vector;
    // Dividing by the squared length lets the normal have any length. For (3, 4, 0) and normal (0,
    // 2, 0) the factor is 8 / 4 = 2, so (0, 4, 0) is removed and (3, 0, 0) remains.
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    return onNormal * (Dot(vector, onNormal) / sqrMag);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can take the cosine of parallel vectors just past 1, which would make acos return
    // NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

std::string Vector3::ToString() const {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", x, y, z);
    return text;
}

}  // namespace engine

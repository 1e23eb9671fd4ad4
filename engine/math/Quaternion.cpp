/*
 * Builds, combines, blends and measures rotations, taking and returning angles in degrees but
 * computing in radians. The factories end in AngleAxis, products of it, or Normalize, so they
 * yield unit quaternions, which rotating a vector relies on. GLM supplies the matrix conversions
 * and the spherical blend; the product and the linear blend are written out here. Since q and -q
 * are the same rotation, the blends and Angle allow for a flipped sign.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/math/GlmConvert.h"
#include "engine/math/Mathf.h"

namespace engine {

using glmconv::FromGlm;
using glmconv::ToGlm;

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Needs a unit q, as nothing here divides by its length. For 90 degrees about y and v = (0, 0, 1),
// t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross adds (0, 0, -1), giving (1, 0, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), u the vector part.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) return identity();
    // A quaternion stores half the turn, so 180 degrees gives w = cos 90 = 0.
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    // Rounding can push w slightly past 1, where acos would return NaN.
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    // Near 0 or 360 degrees the vector part vanishes and the axis is undefined, so x stands in and
    // the division by a tiny s is avoided.
    axis = s > 1e-6f ? Vector3{q.x / s, q.y / s, q.z / s} : Vector3::right();
}

// The rightmost factor turns first. eulerAngles takes apart exactly this product, so the two must
// change together.
Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
           AngleAxis(z, Vector3::forward());
}

namespace {

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270, while 450 becomes 90.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a value just under 0 can round back up to 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // The rotation matrix of Ry * Rx * Rz has m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z.
    glm::mat3 m = glm::mat3_cast(glm::normalize(ToGlm(*this)));  // m[column][row]
    // Never negative, so x comes out in -90..90 before wrapping. Euler(120, 0, 0) therefore reads
    // back as (60, 180, 180), a different triple for the same rotation.
    float cosX = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    float x = std::atan2(-m[2][1], cosX);
    float y;
    float z;
    if (cosX > 1e-5f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis; keep it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg),
            WrapDegrees(z * Mathf::Rad2Deg)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float cosAngle = Vector3::Dot(a, b);
    // For opposite directions both the cross product and 1 + cosAngle vanish, and normalising
    // would give identity instead of a half turn. Any axis perpendicular to a will do.
    if (cosAngle < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The first cross product is near zero when a lies along x; up is then perpendicular to
        // it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 axis = Vector3::Cross(a, b);
    // This is the wanted quaternion times 2 cos(half angle), so normalising gives the half angle
    // without trigonometry. At 90 degrees the vector part and w both have length 1 and become
    // 0.7071.
    Quaternion q{axis.x, axis.y, axis.z, 1.0f + cosAngle};
    return Normalize(q);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 right = Vector3::Cross(up, f);
    // Also catches a zero up, which leaves the roll just as undefined as a parallel one.
    if (right.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward(), f);
    right.Normalize();
    // Recomputed so the three axes are orthonormal, as quat_cast requires; the up passed in may be
    // tilted or of any length.
    Vector3 newUp = Vector3::Cross(f, right);
    glm::mat3 basis(ToGlm(right), ToGlm(newUp), ToGlm(f));  // columns
    return Normalize(FromGlm(glm::quat_cast(basis)));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n < Mathf::Epsilon) return q;
    // Dividing the conjugate by the squared length gives a true inverse even when q is not of unit
    // length.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // glm::slerp takes the shorter arc and falls back to a linear blend for close rotations.
    return Normalize(FromGlm(glm::slerp(ToGlm(a), ToGlm(b), t)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // A negative dot means b lies on the far side; blending towards -b gives the same end rotation
    // by the shorter way.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                 a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
    return Normalize(q);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below. Angle reports 0 under about 0.16 degrees, so such a small gap
    // is closed at once.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    // A default-constructed quaternion is all zeros and ends up here as identity.
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

std::string Quaternion::ToString() const {
    char text[128];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
    return text;
}

}  // namespace engine

/*
 * Builds, inspects and applies 4x4 transforms, leaving products, inverses, transposes and
 * determinants to GLM by copying the sixteen floats across and back. Translate, Rotate and Scale
 * all go through TRS with neutral values for the other parts, so the order of composition is set
 * in one place. The row and column accessors index through the element operator and so do not
 * depend on the storage order themselves.
 */
#include "engine/math/Matrix4x4.h"

#include <cstdio>
#include <cstring>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/GlmConvert.h"

namespace engine {

namespace {

// Both layouts are column-major, so the conversion is a copy.
glm::mat4 ToGlm(const Matrix4x4& m) { return glm::make_mat4(&m.m00); }

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    // Relies on the sixteen fields being contiguous floats in column order; reordering them in the
    // struct would scramble the result.
    std::memcpy(&m.m00, glm::value_ptr(g), sizeof(float) * 16);
    return m;
}

}  // namespace

Matrix4x4::Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
    SetColumn(0, c0);
    SetColumn(1, c1);
    SetColumn(2, c2);
    SetColumn(3, c3);
}

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // mat4_cast expects a unit quaternion; any other length would distort the axes on top of the
    // requested scale.
    glm::mat4 r = glm::mat4_cast(glmconv::ToGlm(rotation));
    Matrix4x4 m = FromGlm(r);
    // Scaling columns rather than rows puts the scale to the right of the rotation, so it acts
    // before the turn. If the rotation takes x to y, scale.x = 2 changes column 0 from (0, 1, 0,
    // 0) to (0, 2, 0, 0).
    m.SetColumn(0, m.GetColumn(0) * scale.x);
    m.SetColumn(1, m.GetColumn(1) * scale.y);
    m.SetColumn(2, m.GetColumn(2) * scale.z);
    m.SetColumn(3, {position.x, position.y, position.z, 1.0f});
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 position) {
    return TRS(position, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    return TRS(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }

Vector4 Matrix4x4::GetColumn(int i) const {
    return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
}

Vector4 Matrix4x4::GetRow(int i) const {
    return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)};
}

void Matrix4x4::SetColumn(int i, Vector4 c) {
    for (int r = 0; r < 4; ++r) (*this)(r, i) = c[r];
}

void Matrix4x4::SetRow(int i, Vector4 row) {
    for (int c = 0; c < 4; ++c) (*this)(i, c) = row[c];
}

Matrix4x4 Matrix4x4::inverse() const {
    // Only an exact zero counts as singular, as for Scale({1, 0, 1}); a nearly singular matrix is
    // still inverted and can give very large entries.
    if (determinant() == 0.0f) return zero();
    return FromGlm(glm::inverse(ToGlm(*this)));
}

Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

float Matrix4x4::determinant() const { return glm::determinant(ToGlm(*this)); }

bool Matrix4x4::isIdentity() const { return *this == identity(); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    return Vector3{r.x, r.y, r.z} / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

// The right factor acts first: Translate by 1 in x times Scale by 2 takes x = 1 to 3, while the
// reverse order gives 4.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return FromGlm(ToGlm(a) * ToGlm(b)); }

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return glmconv::FromGlm(ToGlm(m) * glmconv::ToGlm(v));
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i) {
        if (a.GetColumn(i) != b.GetColumn(i)) return false;
    }
    return true;
}

std::string Matrix4x4::ToString() const {
    std::string text;
    char line[128];
    for (int r = 0; r < 4; ++r) {
        std::snprintf(line, sizeof line, "%.5f\t%.5f\t%.5f\t%.5f\n", (*this)(r, 0), (*this)(r, 1),
                      (*this)(r, 2), (*this)(r, 3));
        text += line;
    }
    return text;
}

}  // namespace engine

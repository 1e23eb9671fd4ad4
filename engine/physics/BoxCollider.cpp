#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/kernel/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

namespace {

// The face's (u, v) from the hit's position q (0..1 per local axis) on the face of `axis` whose
// outward normal points to `sign`.
Vector2 FaceCoordinates(Vector3 q, int axis, float sign) {
    switch (axis) {
        case 0: return sign > 0 ? Vector2{q.z, q.y} : Vector2{1.0f - q.z, q.y};
        case 1: return sign > 0 ? Vector2{q.x, q.z} : Vector2{1.0f - q.x, q.z};
        default: return sign < 0 ? Vector2{q.x, q.y} : Vector2{1.0f - q.x, q.y};
    }
}

}  // namespace

std::optional<ColliderHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    if (ray.direction == Vector3::zero()) return std::nullopt;
    Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    if (toLocal == Matrix4x4::zero()) return std::nullopt;  // a scale of 0 flattens the box away
    // The same t reaches the same point in both spaces, so local t is the world distance.
    Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
    Vector3 direction = toLocal.MultiplyVector(ray.direction);
    Vector3 half{std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f, std::fabs(_size.z) * 0.5f};
    Vector3 lo = _center - half;
    Vector3 hi = _center + half;

    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(direction[axis]) < 1e-12f) {
            // Parallel to this pair of faces: inside their slab (boundary included) or a miss.
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - origin[axis]) / direction[axis];
        float t2 = (hi[axis] - origin[axis]) / direction[axis];
        float nearT = std::fmin(t1, t2);
        float farT = std::fmax(t1, t2);
        if (nearT > enter) {
            enter = nearT;
            enterAxis = axis;
            enterSign = direction[axis] > 0 ? -1.0f : 1.0f;
        }
        exit = std::fmin(exit, farT);
    }
    // Starting inside (or with the box behind) is no hit, as the engine's ray casts have it.
    if (enterAxis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) return std::nullopt;

    ColliderHit hit;
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    // Normals go through the inverse transpose of the local-to-world matrix: toLocal transposed.
    Vector3 localNormal = Vector3::zero();
    localNormal[enterAxis] = enterSign;
    hit.normal = toLocal.transpose().MultiplyVector(localNormal).normalized();
    Vector3 local = origin + direction * enter;
    Vector3 q;
    for (int axis = 0; axis < 3; ++axis) {
        float extent = hi[axis] - lo[axis];
        q[axis] = extent > 0.0f ? Mathf::Clamp01((local[axis] - lo[axis]) / extent) : 0.5f;
    }
    hit.textureCoord = FaceCoordinates(q, enterAxis, enterSign);
    return hit;
}

}  // namespace engine

// One hit of a ray cast. Main thread only (it points at a scene component).
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // world space, unit length, facing the ray
    float distance = 0.0f;
    Vector2 textureCoord;
    Collider* collider = nullptr;

    Transform* transform() const;
};

}  // namespace engine
